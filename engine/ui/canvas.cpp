#include "engine/ui/canvas.h"

#include <cmath>

namespace engine {

float Canvas::scaleFactor(Vec2 screen) const {
    if (!scaleWithScreenSize_ || referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f ||
        screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
    float logW = std::log(screen.x / referenceResolution_.x);
    float logH = std::log(screen.y / referenceResolution_.y);
    return std::exp(logW + (logH - logW) * clamp01(match_));
}

} // namespace engine
