/*
 * Holds what a demo frame is drawn from: mesh, texture and font ids, the craters, three positions
 * and two particle lists. The demo's main calls build once on a device, then draw once per frame
 * on the same device, with the drawable size and a time in seconds.
 */
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/planet_surface.h"
#include "engine/render/render_device.h"

namespace engine {

// A gameplay-like frame: a lit planet with craters, a ship firing a beam, sparks and smoke, and a HUD.
class DemoScene {
  public:
    // Only stores the style, since the device arrives later, as an argument of build and draw.
    explicit DemoScene(PlanetStyle style = PlanetStyle::Earth) : style_(style) {}
    bool build(RenderDevice& device, std::string& error);
    void draw(RenderDevice& device, glm::ivec2 size, float time);

  private:
    PlanetStyle style_;
    struct Crater {
        glm::mat4 model;
        float tint;
    };

    MeshId planet_ = 0, atmosphere_ = 0, decal_ = 0, shipMesh_ = 0, rocket_ = 0, ring_ = 0, moonMesh_ = 0;
    TextureId surface_ = 0, sky_ = 0, crater_ = 0, panel_ = 0, bar_ = 0, dot_ = 0, moonSurface_ = 0;
    FontId regular_ = 0, bold_ = 0;
    std::vector<Crater> craters_;
    glm::vec3 ship_{0.0f}, rocketAt_{0.0f}, moon_{0.0f};
    std::vector<Particle> sparks_, smoke_;

    void drawWorld(RenderDevice& device, float time);
    void drawEffects(RenderDevice& device, float time);
    void drawHud(RenderDevice& device, glm::vec2 size, float time);
    void drawButton(RenderDevice& device, glm::vec2 centre, float scale, glm::vec4 color, const char* label,
                    float cooldown);
};

} // namespace engine
