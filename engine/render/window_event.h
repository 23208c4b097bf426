#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

namespace engine {

enum class Key {
    Unknown,
    Escape,
    Back,
    Enter,
    Space,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Character,
    Function
};

enum class MouseButton { Left, Middle, Right, Other };

// One input or window event. Positions are drawable pixels from the bottom-left corner, y up.
struct WindowEvent {
    enum class Type {
        None,
        Quit,
        Resized,
        MouseDown,
        MouseUp,
        MouseMove,
        Wheel,
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
        TextInput,
        FocusGained,
        FocusLost,
        Exposed // the window's picture was lost (uncovered, restored) and must be drawn again
    };

    Type type = Type::None;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f}; // MouseMove / TouchMove, in pixels
    float wheel = 0.0f;    // Wheel: positive away from the player
    MouseButton button = MouseButton::Left;
    std::int64_t id = 0;
    Key key = Key::Unknown;
    std::string keyName; // KeyDown / KeyUp: a readable name ("A", "Escape")
    std::string text;    // TextInput: UTF-8
    bool repeat = false; // KeyDown held down
    glm::ivec2 size{0};  // Resized: new drawable size
};

} // namespace engine
