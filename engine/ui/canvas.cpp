/*
 * Computes a canvas's pixels per reference unit, or 1 when either size is unusable.
 */
#include "engine/ui/canvas.h"

#include <cmath>

namespace engine {

float Canvas::scaleFactor(Vec2 screen) const {
    if (!scaleToScreen_ || designSize_.x <= 0.0f || designSize_.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f)
        return 1.0f;
    // 2560x720 against 1280x720 at match 0.5 gives exp(ln 2 / 2), about 1.41.
    float logW = std::log(screen.x / designSize_.x);
    float logH = std::log(screen.y / designSize_.y);
    return std::exp(logW + (logH - logW) * clamp01(match_));
}

} // namespace engine
