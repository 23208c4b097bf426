/*
 * Keeps buttons and keys as a held state plus one-frame edges, so a press and release between two
 * beginFrame() calls both remain visible. touches_ and tracks_ run in parallel: the first is what
 * readers get, the second holds claims and ends, and both must grow, shrink and be indexed
 * together. Primary-button and touch events also go to the joystick, which may take a press as it
 * begins; that press is then marked claimed, just as if the interface had taken it. Queries filter
 * on those claims, and getAxis() merges drag, wheel, joystick and keys into named axes.
 */
#include "engine/input/input_state.h"

#include "engine/core/log.h"
#include "engine/input/key_codes.h"

#include <algorithm>

namespace engine {

namespace {

bool isEndPhase(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

float clampUnit(float value) {
    return std::clamp(value, -1.0f, 1.0f);
}

} // namespace

void InputState::beginFrame() {
    for (ButtonState& state : buttons_) {
        state.down = false;
        state.up = false;
        // A claim outlives the release by one frame, so the release edge stays hidden from the
        // game as well; it is dropped here once the button is up.
        if (!state.held) state.claimed = false;
    }
    // Released keys go only now, after their up edge has been readable for a frame. A missing
    // entry therefore means not held and no edge.
    std::erase_if(keys_, [](const auto& entry) { return !entry.second.held; });
    for (auto& [code, state] : keys_)
        state.down = state.up = false;
    mouseDrag_ = glm::vec2(0.0f);
    scrollNotches_ = 0.0f;
    text_.clear();
    advanceTouches();
}

// Compacts both arrays in step, which keeps the order in which touches began. A tap that began and
// ended within one frame still has phase Began here, so it survives this pass, takes its pending
// end phase, and is removed by the next call.
void InputState::advanceTouches() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (isEndPhase(touches_[i].phase)) continue;
        touches_[kept] = touches_[i];
        tracks_[kept] = tracks_[i];
        ++kept;
    }
    touches_.resize(kept);
    tracks_.resize(kept);
    for (std::size_t i = 0; i < kept; ++i) {
        Touch& touch = touches_[i];
        TouchTrack& track = tracks_[i];
        touch.movement = glm::vec2(0.0f);
        touch.phase = track.ended ? track.pendingPhase : TouchPhase::Stationary;
        track.frameStart = touch.position;
    }
    refreshVisibleTouches();
}

void InputState::mouseMove(glm::vec2 position) {
    if (buttons_[0].held) {
        mouseDrag_ += position - mousePosition_;
        joystick_.movePress(Pointer::ofMouse(), position);
    }
    mousePosition_ = position;
}

void InputState::mouseButton(int button, bool down, glm::vec2 position) {
    // Moving first, while the old held state still applies, means travel up to a press adds no
    // drag, but the last stretch before a release does.
    mouseMove(position);
    if (button < 0 || button >= kMouseButtons) return;
    ButtonState& state = buttons_[static_cast<std::size_t>(button)];
    // A repeated event for the same state must not raise a second edge or start another joystick
    // press.
    if (down == state.held) return;
    state.held = down;
    (down ? state.down : state.up) = true;
    if (button != 0) return;
    if (!down) {
        joystick_.endPress(Pointer::ofMouse());
        return;
    }
    if (joystick_.beginPress(Pointer::ofMouse(), position)) state.claimed = true;
}

void InputState::wheel(float notches) {
    scrollNotches_ += notches;
}

void InputState::touchBegin(int id, glm::vec2 position) {
    // A second begin for a finger that is still down counts as a move, so an id never has two live
    // entries.
    if (liveTouch(id) >= 0) {
        touchMove(id, position);
        return;
    }
    touches_.push_back({id, position, glm::vec2(0.0f), TouchPhase::Began});
    tracks_.push_back({position});
    if (joystick_.beginPress(Pointer::ofTouch(id), position)) tracks_.back().claimed = true;
    refreshVisibleTouches();
}

void InputState::touchMove(int id, glm::vec2 position) {
    const int index = liveTouch(id);
    if (index < 0) return;
    Touch& touch = touches_[static_cast<std::size_t>(index)];
    touch.position = position;
    joystick_.movePress(Pointer::ofTouch(id), position);
    // A touch keeps Began for its first frame; its movement counts from the next frame on.
    if (touch.phase != TouchPhase::Began) {
        // Measured from the frame's start rather than added up, so several moves in one frame give
        // the total: from x = 10 to 14, then to 17, yields 7.
        touch.movement = position - tracks_[static_cast<std::size_t>(index)].frameStart;
        touch.phase = TouchPhase::Moved;
    }
    refreshVisibleTouches();
}

void InputState::touchEnd(int id, glm::vec2 position) {
    touchMove(id, position);
    const int index = liveTouch(id);
    if (index >= 0) finishTouch(index, TouchPhase::Ended);
}

void InputState::touchCancel(int id) {
    const int index = liveTouch(id);
    if (index >= 0) finishTouch(index, TouchPhase::Canceled);
}

// Marks the track as ended at once, so liveTouch() skips it and the same id can begin anew while
// the old entry still waits to be shown and removed.
void InputState::finishTouch(int index, TouchPhase phase) {
    Touch& touch = touches_[static_cast<std::size_t>(index)];
    TouchTrack& track = tracks_[static_cast<std::size_t>(index)];
    track.ended = true;
    joystick_.endPress(Pointer::ofTouch(touch.id));
    // A touch that began this frame shows Began now and its end next frame.
    if (touch.phase == TouchPhase::Began) {
        track.pendingPhase = phase;
    } else {
        touch.phase = phase;
    }
    refreshVisibleTouches();
}

int InputState::liveTouch(int id) const {
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (touches_[i].id == id && !tracks_[i].ended) return static_cast<int>(i);
    }
    return -1;
}

void InputState::keyDown(int code) {
    KeyState& state = keys_[code];
    if (state.held) return;
    state.held = true;
    state.down = true;
}

void InputState::keyUp(int code) {
    const auto found = keys_.find(code);
    if (found == keys_.end() || !found->second.held) return;
    found->second.held = false;
    found->second.up = true;
}

void InputState::textInput(std::string_view utf8) {
    text_ += utf8;
}

void InputState::releaseAll() {
    // Releasing at the current position adds no drag, and buttons that are not held are ignored by
    // mouseButton().
    for (int button = 0; button < kMouseButtons; ++button)
        mouseButton(button, false, mousePosition_);
    for (auto& [code, state] : keys_) {
        if (state.held) state.up = true;
        state.held = false;
    }
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (!tracks_[i].ended) finishTouch(static_cast<int>(i), TouchPhase::Canceled);
    }
    joystick_.release();
}

const InputState::ButtonState* InputState::button(int index) const {
    if (index < 0 || index >= kMouseButtons) return nullptr;
    return &buttons_[static_cast<std::size_t>(index)];
}

bool InputState::buttonPressed(int index) const {
    const ButtonState* state = button(index);
    return state && !state->claimed && state->down;
}

bool InputState::buttonHeld(int index) const {
    const ButtonState* state = button(index);
    // Including down keeps a click that was pressed and released between two frames visible to
    // code that only polls the held state.
    return state && !state->claimed && (state->held || state->down);
}

bool InputState::buttonReleased(int index) const {
    const ButtonState* state = button(index);
    return state && !state->claimed && state->up;
}

// Rebuilds the filtered copy from scratch. Spans handed out by touches() view this vector, so they
// should not be kept across further events or claims.
void InputState::refreshVisibleTouches() {
    visibleTouches_.clear();
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (!tracks_[i].claimed) visibleTouches_.push_back(touches_[i]);
    }
}

const Touch* InputState::firstVisibleTouch() const {
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (!tracks_[i].claimed) return &touches_[i];
    }
    return nullptr;
}

glm::vec2 InputState::dragAxes() const {
    glm::vec2 pixels(0.0f);
    // With touch supported, the mouse never feeds the drag axes, even when no finger is down.
    // Otherwise a claimed primary press hides its drag.
    if (hasTouch_) {
        if (const Touch* touch = firstVisibleTouch()) pixels = touch->movement;
    } else if (!buttons_[0].claimed) {
        pixels = mouseDrag_;
    }
    return dragPad_.axes(pixels, screenSize_.y);
}

bool InputState::keyIsDown(int code) const {
    const auto found = keys_.find(code);
    return found != keys_.end() && found->second.held;
}

// Opposite keys cancel out, and two keys for the same direction count once. With the joystick at
// 0.6 and D held the sum is 1.6, which getAxis() clamps to 1.
float InputState::keyAxis(int negativeA, int negativeB, int positiveA, int positiveB) const {
    const bool negative = keyIsDown(negativeA) || keyIsDown(negativeB);
    const bool positive = keyIsDown(positiveA) || keyIsDown(positiveB);
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

float InputState::getAxis(std::string_view name) const {
    if (name == "Mouse X") return dragAxes().x;
    if (name == "Mouse Y") return dragAxes().y;
    if (name == "Mouse ScrollWheel") return scrollNotches_ * kScrollAxisPerNotch;
    if (name == "Move X")
        return clampUnit(joystick_.value().x + keyAxis(keys::A, keys::Left, keys::D, keys::Right));
    if (name == "Move Y")
        return clampUnit(joystick_.value().y + keyAxis(keys::S, keys::Down, keys::W, keys::Up));
    // insert() reports true only for a name not yet in the set, so a query repeated each frame
    // logs once.
    if (warnedAxes_.insert(std::string(name)).second) {
        Log::warning("Input axis \"" + std::string(name) + "\" is not set up");
    }
    return 0.0f;
}

bool InputState::keyHeld(int code) const {
    const auto found = keys_.find(code);
    return found != keys_.end() && (found->second.held || found->second.down);
}

bool InputState::keyPressed(int code) const {
    const auto found = keys_.find(code);
    return found != keys_.end() && found->second.down;
}

bool InputState::keyReleased(int code) const {
    const auto found = keys_.find(code);
    return found != keys_.end() && found->second.up;
}

void InputState::claimMouse() {
    for (ButtonState& state : buttons_) {
        // Idle buttons are left unclaimed; marking them would hide a press that arrives later in
        // the same frame.
        if (state.held || state.down || state.up) state.claimed = true;
    }
}

void InputState::claimTouch(int id) {
    // Searched from the newest entry, because an ended touch with the same id may still sit
    // earlier in the list; the claim belongs to the latest one.
    for (std::size_t i = touches_.size(); i-- > 0;) {
        if (touches_[i].id != id) continue;
        tracks_[i].claimed = true;
        refreshVisibleTouches();
        return;
    }
}

bool InputState::mouseClaimed() const {
    return buttons_[0].claimed;
}

bool InputState::touchClaimed(int id) const {
    for (std::size_t i = touches_.size(); i-- > 0;) {
        if (touches_[i].id == id) return tracks_[i].claimed;
    }
    return false;
}

} // namespace engine
