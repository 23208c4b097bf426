#pragma once

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as game code sees it in the current frame. Positions are screen pixels,
// origin bottom-left, y up; movement is the movement since the previous frame.
struct Touch {
    int id = -1;
    glm::vec2 position{0.0f};
    glm::vec2 movement{0.0f};
    TouchPhase phase = TouchPhase::Canceled;
};

} // namespace engine
