#pragma once

#include "engine/core/math.h"

#include <map>
#include <string>

namespace engine {

// A renderer's material as scene data describes it. The texture is a procedural description the scene
// renderer turns into pixels once: "planet:<Style>:<seed>", "stars:<seed>", "crater", "dot", "wall:<seed>",
// "floor:<seed>", "sprite:<id>". Named properties follow the usual shader names: "_Color" is the colour,
// "emission" the emission; other float properties (the sky's "_Rotation") are kept by name.
struct RenderMaterial {
    Color color{1.0f};
    std::string texture;
    Vec3 emission{0.0f};
    bool unlit = false;
    bool transparent = false;
    std::map<std::string, float> floats;

    void setColor(const std::string& property, Color c);
    Color getColor(const std::string& property) const;
    void setFloat(const std::string& property, float v) { floats[property] = v; }
    float getFloat(const std::string& property, float fallback = 0.0f) const;
};

} // namespace engine
