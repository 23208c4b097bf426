#pragma once

#include "engine/input/drag_pad.h"
#include "engine/input/joystick.h"
#include "engine/input/touch.h"

#include <array>
#include <glm/vec2.hpp>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// This frame's pointer, touch and key state. The engine calls beginFrame() once per frame, then feeds
// the frame's events (window, script or test), then the interface claims the presses that landed on
// its elements, then game code queries. Screen points are pixels, origin bottom-left, y up.
// Mouse buttons: 0 primary, 1 secondary, 2 middle, 3 and 4 extra.
class InputState {
  public:
    static constexpr int kMouseButtons = 5;
    // "Mouse ScrollWheel" moves by this much per wheel notch.
    static constexpr float kScrollAxisPerNotch = 0.1f;

    // Ends last frame's edges: down/up flags cleared, ended touches removed, other touches Stationary
    // with zero delta, scroll and drag movement zeroed.
    void beginFrame();

    // Injection.
    void mouseMove(glm::vec2 position);
    void mouseButton(int button, bool down, glm::vec2 position);
    void wheel(float notches);
    void touchBegin(int id, glm::vec2 position);
    void touchMove(int id, glm::vec2 position);
    void touchEnd(int id, glm::vec2 position);
    void touchCancel(int id);
    void keyDown(int code);
    void keyUp(int code);
    void textInput(std::string_view utf8);
    // Focus lost or app paused: every held button, key and touch lets go this frame.
    void releaseAll();
    void setHasTouch(bool supported) { hasTouch_ = supported; }
    void setScreenSize(glm::vec2 size) { screenSize_ = size; }

    // Queries: the world's view, without the presses the interface claimed.
    bool buttonPressed(int button) const;
    bool buttonHeld(int button) const; // held now, or pressed at some moment of this frame
    bool buttonReleased(int button) const;
    glm::vec2 mousePosition() const { return mousePosition_; }
    float wheelNotches() const { return scrollNotches_; } // wheel notches this frame
    // This frame's touches that the interface has not claimed, in the order they began.
    std::span<const Touch> touches() const { return visibleTouches_; }
    bool hasTouch() const { return hasTouch_; }
    glm::vec2 screenSize() const { return screenSize_; }
    // "Mouse X", "Mouse Y" (drag axes), "Mouse ScrollWheel" (notches * 0.1), "Move X",
    // "Move Y" (joystick plus WASD/arrow keys, in [-1, 1]). Any other name logs a warning once, gives 0.
    float getAxis(std::string_view name) const;
    bool keyHeld(int code) const;
    bool keyPressed(int code) const;
    bool keyReleased(int code) const;
    const std::string& typedText() const { return text_; } // text typed this frame

    // Interface capture: hides the current mouse press (until its release) and a touch (until it ends).
    void claimMouse();
    void claimTouch(int id);
    bool mouseClaimed() const;
    bool touchClaimed(int id) const;

    // Raw view for the interface itself: primary button and every touch, claimed or not.
    bool rawMouseDown() const { return buttons_[0].down; }
    bool rawMouseHeld() const { return buttons_[0].held || buttons_[0].down; }
    bool rawMouseUp() const { return buttons_[0].up; }
    std::span<const Touch> rawTouches() const { return touches_; }

    DragPad& dragPad() { return dragPad_; }
    const DragPad& dragPad() const { return dragPad_; }
    Joystick& joystick() { return joystick_; }
    const Joystick& joystick() const { return joystick_; }

  private:
    struct ButtonState {
        bool held = false;
        bool down = false;
        bool up = false;
        bool claimed = false;
    };
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    // Book-keeping kept beside touches_ (same index) so rawTouches() can hand out the Touch array.
    struct TouchTrack {
        glm::vec2 frameStart{0.0f};
        bool claimed = false;
        bool ended = false;                          // no further events for this finger
        TouchPhase pendingPhase = TouchPhase::Began; // Ended/Canceled shown next frame after a same-frame tap
    };

    const ButtonState* button(int index) const;
    int liveTouch(int id) const;
    void finishTouch(int index, TouchPhase phase);
    void advanceTouches();
    void refreshVisibleTouches();
    const Touch* firstVisibleTouch() const;
    glm::vec2 dragAxes() const;
    float keyAxis(int negativeA, int negativeB, int positiveA, int positiveB) const;
    bool keyIsDown(int code) const;

    std::array<ButtonState, kMouseButtons> buttons_{};
    glm::vec2 mousePosition_{0.0f};
    glm::vec2 mouseDrag_{0.0f};
    float scrollNotches_ = 0.0f;
    std::vector<Touch> touches_;
    std::vector<TouchTrack> tracks_;
    std::vector<Touch> visibleTouches_; // touches_ less the claimed ones, kept current by every change
    std::unordered_map<int, KeyState> keys_;
    std::string text_;
    bool hasTouch_ = false;
    glm::vec2 screenSize_{1280.0f, 720.0f};
    DragPad dragPad_;
    Joystick joystick_;
    mutable std::set<std::string, std::less<>> warnedAxes_;
};

} // namespace engine
