/*
 * Scales a pixel drag to axis values; a screen height not above zero gives zeros, avoiding the
 * division.
 */
#include "engine/input/drag_pad.h"

namespace engine {

glm::vec2 DragPad::axes(glm::vec2 deltaPixels, float screenHeight) const {
    if (screenHeight <= 0.0f) return glm::vec2(0.0f);
    const glm::vec2 perHeight = deltaPixels / screenHeight * kUnitsPerScreenHeight;
    return {perHeight.x * horizontalSensitivity, perHeight.y * verticalSensitivity};
}

} // namespace engine
