#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The drag pad behind the "Mouse X" / "Mouse Y" axes. Axis values are resolution independent:
//   axis = deltaPixels / screenHeight * 10 * sensitivity
// so a drag over a tenth of the screen height within one frame gives 1 at sensitivity 1.
struct DragPad {
    static constexpr float kUnitsPerScreenHeight = 10.0f;

    float horizontalSensitivity = 1.0f;
    float verticalSensitivity = 1.0f;

    // Axis values (x = "Mouse X", y = "Mouse Y") for a movement of deltaPixels on a screen of that height.
    glm::vec2 axes(glm::vec2 deltaPixels, float screenHeight) const;
};

} // namespace engine
