#pragma once

#include "engine/core/component.h"

#include <vector>

namespace engine {

// A line through points in world space, drawn as a camera-facing ribbon (a laser beam) while enabled.
// An object may carry several.
class LineDrawing : public Component {
  public:
    std::vector<Vec3> positions{Vec3(0.0f), Vec3(0.0f, 0.0f, -1.0f)};
    float width = 0.1f;
    Color colorFrom{1.0f};
    Color endColor{1.0f};

    int pointCount() const { return static_cast<int>(positions.size()); }
    void setPointCount(int n) { positions.resize(n > 0 ? n : 0); }
    void setPosition(int index, Vec3 p) {
        if (index >= 0 && index < pointCount()) positions[index] = p;
    }
};

} // namespace engine
