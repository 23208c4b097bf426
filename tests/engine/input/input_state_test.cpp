/*
 * Feeds scripted mouse, touch, key and wheel events into InputState and checks what the game world
 * reads back. A frame is a call of beginFrame followed by that frame's events; beginFrame clears
 * the edges, movement, wheel and typed text of the frame before and moves touches on to their next
 * phase. The ordinary queries hide what the interface has claimed or the on-screen stick has
 * taken, while the raw ones still show claimed input. The table tests give each row a fresh
 * InputState, so rows do not affect one another.
 */
#include "engine/input/input_state.h"

#include "engine/core/log.h"
#include "engine/input/key_codes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Lies well outside the stick region used further down, centre (100, 100) and radius 50, so a
// press here goes to the world.
constexpr glm::vec2 kPoint{300.0f, 200.0f};

// One frame of a sequence: the events fed (one letter each) and what the world sees afterwards.
struct MouseFrame {
    std::string events; // 'P' press, 'R' release of the primary button, 'C' interface claims the mouse
    std::string seen;   // "dhu" flags: down, held, up; '-' where false
};

// The frames of a case run in order on one InputState, so a button left down in one frame is still
// down in the next.
struct MouseCase {
    std::string name;
    std::vector<MouseFrame> frames;
};

// The order of letters matters: "PR" is a tap, while "RP" lets go of an earlier press and starts a
// new one.
void feedMouse(InputState& input, char event) {
    if (event == 'P') input.mouseButton(0, true, kPoint);
    if (event == 'R') input.mouseButton(0, false, kPoint);
    if (event == 'C') input.claimMouse();
}

// The three flags are read independently, so a single frame can show all of them as "dhu".
std::string mouseSeen(const InputState& input) {
    std::string seen = "---";
    if (input.buttonPressed(0)) seen[0] = 'd';
    if (input.buttonHeld(0)) seen[1] = 'h';
    if (input.buttonReleased(0)) seen[2] = 'u';
    return seen;
}

} // namespace

// A tap that starts and ends within one frame still reads as pressed, held and released in that
// frame, so code that looks at only one of these does not miss it. A claim hides the press up to
// and including its release, even if it comes after the release in the same frame; the next press
// is visible again.
TEST(InputStateMouse, FrameSequencesShowEdgesOncePerPress) {
    const std::vector<MouseCase> cases = {
        {"press, hold, release", {{"P", "dh-"}, {"", "-h-"}, {"", "-h-"}, {"R", "--u"}, {"", "---"}}},
        {"press and release in one frame", {{"PR", "dhu"}, {"", "---"}}},
        {"release and press again in one frame", {{"P", "dh-"}, {"RP", "dhu"}, {"", "-h-"}}},
        {"repeated press events count once", {{"PP", "dh-"}, {"P", "-h-"}}},
        {"release without press", {{"R", "---"}}},
        {"claimed press hidden until its release", {{"PC", "---"}, {"", "---"}, {"R", "---"}, {"P", "dh-"}}},
        {"claimed same-frame tap hidden", {{"PRC", "---"}, {"P", "dh-"}}},
    };
    for (const MouseCase& c : cases) {
        InputState input;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            // Must come before the frame's events: called after them, it would clear the edges
            // they had just set.
            input.beginFrame();
            for (char event : c.frames[i].events)
                feedMouse(input, event);
            EXPECT_EQ(mouseSeen(input), c.frames[i].seen) << c.name << ", frame " << i;
        }
    }
}

TEST(InputStateMouse, ClaimedPressStaysVisibleToTheInterface) {
    InputState input;
    input.beginFrame();
    input.mouseButton(0, true, kPoint);
    input.claimMouse();
    EXPECT_TRUE(input.mouseClaimed());
    EXPECT_TRUE(input.rawMouseDown());
    EXPECT_TRUE(input.rawMouseHeld());
    EXPECT_EQ(input.mousePosition(), kPoint);
    input.beginFrame();
    input.mouseButton(0, false, kPoint);
    EXPECT_TRUE(input.rawMouseUp());
    // The claim carries over into the next frame: the interface sees the release, the world does
    // not.
    EXPECT_FALSE(input.buttonReleased(0));
}

// Button numbers outside the supported range are harmless: pressing 9 has no effect, and asking
// about 9 or -1 gives false.
TEST(InputStateMouse, OtherButtonsAndOutOfRangeIndices) {
    InputState input;
    input.beginFrame();
    input.mouseButton(1, true, kPoint);
    input.mouseButton(9, true, kPoint);
    EXPECT_TRUE(input.buttonPressed(1));
    EXPECT_FALSE(input.buttonPressed(0));
    EXPECT_FALSE(input.buttonPressed(9));
    EXPECT_FALSE(input.buttonHeld(-1));
}

namespace {

struct TouchFrame {
    std::string events; // finger 0: 'b' begin, 'm' move by (10, 5), 'e' end, 'c' cancel, 'C' claim
    std::string seen;   // phase of finger 0 as the world sees it, "none" when it is not there
};

struct TouchCase {
    std::string name;
    std::vector<TouchFrame> frames;
};

std::string phaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    case TouchPhase::Canceled:
        return "Canceled";
    }
    return "?";
}

// finger is passed by reference and keeps its place between events, so moves add up and the end is
// reported where the finger last was: from (300, 200), one 'm' leads to (310, 205).
void feedTouch(InputState& input, char event, glm::vec2& finger) {
    if (event == 'b') input.touchBegin(0, finger);
    if (event == 'm') input.touchMove(0, finger += glm::vec2(10.0f, 5.0f));
    if (event == 'e') input.touchEnd(0, finger);
    if (event == 'c') input.touchCancel(0);
    if (event == 'C') input.claimTouch(0);
}

// Looks at the first entry only, which is enough because these cases use a single finger.
std::string touchSeen(const InputState& input) {
    if (input.touches().empty()) return "none";
    return phaseName(input.touches()[0].phase);
}

} // namespace

// A touch shows one phase per frame, and Began is not skipped: when a touch begins and ends in the
// same frame, Ended waits until the next. Otherwise an end outranks a move in the same frame.
// Ended and Canceled last one frame, then the touch is gone.
TEST(InputStateTouch, FrameSequencesGivePhases) {
    const std::vector<TouchCase> cases = {
        {"begin, hold, move, end",
         {{"b", "Began"},
          {"", "Stationary"},
          {"m", "Moved"},
          {"", "Stationary"},
          {"e", "Ended"},
          {"", "none"}}},
        {"begin and end in one frame", {{"be", "Began"}, {"", "Ended"}, {"", "none"}}},
        {"begin, move and end in one frame", {{"bme", "Began"}, {"", "Ended"}, {"", "none"}}},
        {"move and end in one frame", {{"b", "Began"}, {"me", "Ended"}, {"", "none"}}},
        {"cancel", {{"b", "Began"}, {"c", "Canceled"}, {"", "none"}}},
        {"begin and cancel in one frame", {{"bc", "Began"}, {"", "Canceled"}, {"", "none"}}},
        {"events after the end are ignored", {{"b", "Began"}, {"e", "Ended"}, {"m", "none"}}},
        {"claimed touch hidden until it ends",
         {{"bC", "none"}, {"m", "none"}, {"e", "none"}, {"b", "Began"}}},
        {"claimed same-frame tap hidden", {{"beC", "none"}, {"", "none"}, {"b", "Began"}}},
    };
    for (const TouchCase& c : cases) {
        InputState input;
        // Starts each case at the same point, since feedTouch changes it.
        glm::vec2 finger = kPoint;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            input.beginFrame();
            for (char event : c.frames[i].events)
                feedTouch(input, event, finger);
            EXPECT_EQ(touchSeen(input), c.frames[i].seen) << c.name << ", frame " << i;
        }
    }
}

// Movement is measured from where the touch stood at the end of the previous frame, and moves
// within a frame add up: from (15, 10) through (20, 12) to (30, 14) gives (15, 4).
TEST(InputStateTouch, DeltaIsMovementSinceLastFrame) {
    InputState input;
    input.beginFrame();
    input.touchBegin(3, {10, 10});
    input.touchMove(3, {15, 10});
    EXPECT_EQ(input.touches()[0].movement, glm::vec2(0.0f)) << "a beginning touch has no delta";
    input.beginFrame();
    input.touchMove(3, {20, 12});
    input.touchMove(3, {30, 14});
    Touch touch = input.touches()[0];
    EXPECT_EQ(touch.id, 3);
    EXPECT_EQ(touch.position, glm::vec2(30, 14));
    EXPECT_EQ(touch.movement, glm::vec2(15, 4));
    input.beginFrame();
    // touch is a copy, so it has to be read again after beginFrame.
    touch = input.touches()[0];
    EXPECT_EQ(touch.phase, TouchPhase::Stationary);
    EXPECT_EQ(touch.movement, glm::vec2(0.0f));
}

// Hiding a claimed touch closes the gap in the list, so a position in touches() is not a touch id:
// entry 1 is finger 2 here.
TEST(InputStateTouch, ClaimedTouchLeavesOthersInOrder) {
    InputState input;
    input.beginFrame();
    input.touchBegin(0, {10, 10});
    input.touchBegin(1, {50, 50});
    input.touchBegin(2, {90, 90});
    input.claimTouch(1);
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touches()[0].id, 0);
    EXPECT_EQ(input.touches()[1].id, 2);
    EXPECT_EQ(input.rawTouches().size(), 3u);
    EXPECT_TRUE(input.touchClaimed(1));
    EXPECT_FALSE(input.touchClaimed(0));
}

// Finger events do not turn into mouse events, not even in the raw queries. The tap still takes
// two frames to play out, Began and then Ended.
TEST(InputStateTouch, ScriptedFingerTapGivesOneTouchAndNoMousePress) {
    InputState input;
    input.setHasTouch(true);
    input.beginFrame();
    input.touchBegin(0, kPoint);
    input.touchEnd(0, kPoint);
    EXPECT_EQ(input.touches().size(), 1u);
    EXPECT_FALSE(input.buttonPressed(0));
    EXPECT_FALSE(input.buttonHeld(0));
    EXPECT_FALSE(input.rawMouseDown());
    input.beginFrame();
    EXPECT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(input.buttonReleased(0));
    EXPECT_FALSE(input.rawMouseUp());
    input.beginFrame();
    EXPECT_EQ(input.touches().size(), 0u);
}

// For one frame the ended touch and the new one are both listed under id 0, the older first. Code
// that follows a finger by id has to look at the phase as well.
TEST(InputStateTouch, SameIdCanBeginAgainAfterEnding) {
    InputState input;
    input.beginFrame();
    input.touchBegin(0, {10, 10});
    input.beginFrame();
    input.touchEnd(0, {10, 10});
    input.touchBegin(0, {80, 80});
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(input.touches()[1].phase, TouchPhase::Began);
    input.beginFrame();
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].position, glm::vec2(80, 80));
}

namespace {

// touchDevice decides which pointer drives the axes, as the test presses both the mouse and a
// finger in every case.
struct DragCase {
    std::string name;
    bool touchDevice;
    float sensitivity;
    void (*feed)(InputState&); // second frame's events; the first frame presses at (100, 100)
    glm::vec2 axes;
};

} // namespace

// The axis is the movement divided by a tenth of the screen height, times the sensitivity: 36
// pixels give 36 / 72 = 0.5, and 24 pixels at sensitivity 3 give 24 / 72 * 3 = 1. Both directions
// use the height, and y keeps the sign of the pixel movement. A claimed pointer does not count,
// but the next free finger takes over the drag.
TEST(InputStateDrag, AxesFollowHeldPointerPerScreenHeight) {
    // Screen 1280x720: 72 pixels are a tenth of the height, axis 1 at sensitivity 1.
    const std::vector<DragCase> cases = {
        {"mouse drag",
         false,
         1,
         [](InputState& in) {
             in.mouseMove({172, 136});
         },
         {1.0f, 0.5f}},
        {"mouse drag, two moves",
         false,
         1,
         [](InputState& in) {
             in.mouseMove({136, 100});
             in.mouseMove({172, 64});
         },
         {1.0f, -0.5f}},
        {"mouse drag, sensitivity 3",
         false,
         3,
         [](InputState& in) {
             in.mouseMove({124, 100});
         },
         {1.0f, 0.0f}},
        {"movement up to the release counts",
         false,
         1,
         [](InputState& in) {
             in.mouseButton(0, false, {172, 100});
         },
         {1.0f, 0.0f}},
        {"mouse moving without a press",
         false,
         1,
         [](InputState& in) {
             in.mouseButton(0, false, {100, 100});
             in.mouseMove({172, 172});
         },
         {0.0f, 0.0f}},
        {"claimed mouse press",
         false,
         1,
         [](InputState& in) {
             in.claimMouse();
             in.mouseMove({172, 172});
         },
         {0.0f, 0.0f}},
        {"first touch on a touch device",
         true,
         1,
         [](InputState& in) {
             in.touchMove(0, {64, 100});
         },
         {-0.5f, 0.0f}},
        {"touch device ignores the mouse",
         true,
         1,
         [](InputState& in) {
             in.mouseMove({172, 172});
         },
         {0.0f, 0.0f}},
        {"claimed first touch, second finger drags",
         true,
         1,
         [](InputState& in) {
             in.claimTouch(0);
             in.touchBegin(1, {500, 500});
             in.beginFrame();
             in.touchMove(0, {300, 300});
             in.touchMove(1, {500, 572});
         },
         {0.0f, 1.0f}},
        {"still touch", true, 1, [](InputState&) {}, {0.0f, 0.0f}},
    };
    for (const DragCase& c : cases) {
        InputState input;
        input.setScreenSize({1280, 720});
        input.setHasTouch(c.touchDevice);
        // Has to be set before the moves are fed or the axes read, so that the whole drag is
        // scaled alike.
        input.dragPad().horizontalSensitivity = c.sensitivity;
        input.dragPad().verticalSensitivity = c.sensitivity;
        input.beginFrame();
        input.mouseButton(0, true, {100, 100});
        input.touchBegin(0, {100, 100});
        // Ends the frame of the press, so (100, 100) is the starting point for the movement. The
        // second finger case calls beginFrame once more itself, because its new finger must begin
        // one frame before it drags.
        input.beginFrame();
        c.feed(input);
        EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), c.axes.x) << c.name;
        EXPECT_FLOAT_EQ(input.getAxis("Mouse Y"), c.axes.y) << c.name;
        // Drag axes give the movement of one frame, not a position, so they fall to 0 while the
        // pointer rests even if it is still pressed.
        input.beginFrame();
        EXPECT_EQ(input.getAxis("Mouse X"), 0.0f) << c.name << ": next frame without movement";
    }
}

// A tenth of 360 is 36 pixels, so this shorter drag also gives 1. Movement in the same frame as
// the press already counts.
TEST(InputStateDrag, SmallerScreenGivesSameAxisForSameShareOfHeight) {
    InputState input;
    input.setScreenSize({640, 360});
    input.beginFrame();
    input.mouseButton(0, true, {0, 0});
    input.mouseMove({36, 0});
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 1.0f);
}

// Notches within a frame add up, and the axis gives 0.1 for each: 2 notches read as 0.2.
TEST(InputStateAxes, ScrollWheelForOneFrame) {
    InputState input;
    input.beginFrame();
    input.wheel(1);
    input.wheel(1);
    EXPECT_EQ(input.wheelNotches(), 2.0f);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse ScrollWheel"), 0.2f);
    input.beginFrame();
    EXPECT_EQ(input.getAxis("Mouse ScrollWheel"), 0.0f);
}

// An unknown name is not fatal, and asking for it again does not repeat the log line, so a call in
// every frame cannot flood the log.
TEST(InputStateAxes, UnknownAxisWarnsOnceAndGivesZero) {
    LogCapture log;
    InputState input;
    EXPECT_EQ(input.getAxis("Jump"), 0.0f);
    EXPECT_EQ(input.getAxis("Jump"), 0.0f);
    EXPECT_EQ(log.count("Input axis \"Jump\" is not set up"), 1);
}

namespace {

struct StickCase {
    std::string name;
    void (*feed)(InputState&); // the stick is centred at (100, 100) with radius 50
    glm::vec2 axes;
    // How many touches the world still sees; the finger that holds the stick is not among them.
    int worldTouches;
};

} // namespace

// The offset from the centre is divided by the radius: 25 / 50 = 0.5. Beyond the edge it is
// shortened to length 1, so (100, 100) / 50 = (2, 2) becomes about (0.707, 0.707). Keys are not
// bound to that circle, so two of them can give (1, 1), but each axis stops at 1: stick 0.5 plus
// key 1 reads 1. A touch belongs to the stick only if it begins inside while no other finger holds
// it; sliding in later changes nothing.
TEST(InputStateJoystick, PressInsideDrivesHorizontalAndVertical) {
    const std::vector<StickCase> cases = {
        {"touch right of centre",
         [](InputState& in) {
             in.touchBegin(0, {125, 100});
         },
         {0.5f, 0.0f},
         0},
        {"touch dragged far up is clamped",
         [](InputState& in) {
             in.touchBegin(0, {100, 100});
             in.touchMove(0, {100, 400});
         },
         {0.0f, 1.0f},
         0},
        {"diagonal stays in the unit circle",
         [](InputState& in) {
             in.touchBegin(0, {100, 100});
             in.touchMove(0, {200, 200});
         },
         {0.70710677f, 0.70710677f},
         0},
        {"released",
         [](InputState& in) {
             in.touchBegin(0, {125, 100});
             in.touchEnd(0, {125, 100});
         },
         {0.0f, 0.0f},
         0},
        {"touch beginning outside",
         [](InputState& in) {
             in.touchBegin(0, {300, 100});
             in.touchMove(0, {100, 100});
         },
         {0.0f, 0.0f},
         1},
        {"second finger inside does not take over",
         [](InputState& in) {
             in.touchBegin(0, {100, 75});
             in.touchBegin(1, {125, 100});
         },
         {0.0f, -0.5f},
         1},
        {"mouse press inside",
         [](InputState& in) {
             in.mouseButton(0, true, {100, 100});
             in.mouseMove({75, 100});
         },
         {-0.5f, 0.0f},
         0},
        {"keys",
         [](InputState& in) {
             in.keyDown(keys::D);
             in.keyDown(keys::Up);
         },
         {1.0f, 1.0f},
         0},
        {"opposite keys cancel",
         [](InputState& in) {
             in.keyDown(keys::A);
             in.keyDown(keys::Right);
         },
         {0.0f, 0.0f},
         0},
        {"stick and key add up to at most 1",
         [](InputState& in) {
             in.touchBegin(0, {125, 100});
             in.keyDown(keys::D);
         },
         {1.0f, 0.0f},
         0},
    };
    for (const StickCase& c : cases) {
        InputState input;
        // Set before any event, because a press is given to the stick or to the world at the
        // moment it begins.
        input.joystick().setRegion({100, 100}, 50);
        input.beginFrame();
        c.feed(input);
        EXPECT_FLOAT_EQ(input.getAxis("Move X"), c.axes.x) << c.name;
        EXPECT_FLOAT_EQ(input.getAxis("Move Y"), c.axes.y) << c.name;
        EXPECT_EQ(static_cast<int>(input.touches().size()), c.worldTouches) << c.name;
    }
}

// The press at (110, 100) is inside the region, so the stick keeps it until release, however far
// it travels. At (400, 100) the offset 300 / 50 = 6 is cut to 1, and the same movement must not
// appear on the drag axes.
TEST(InputStateJoystick, StickPressNeverReachesTheWorld) {
    InputState input;
    input.joystick().setRegion({100, 100}, 50);
    input.beginFrame();
    input.mouseButton(0, true, {110, 100});
    EXPECT_FALSE(input.buttonPressed(0));
    input.beginFrame();
    input.mouseMove({400, 100});
    EXPECT_EQ(input.getAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(input.getAxis("Move X"), 1.0f);
    input.mouseButton(0, false, {400, 100});
    EXPECT_FALSE(input.buttonReleased(0));
    // The stick returns to 0 at once, in the frame of the release.
    EXPECT_EQ(input.getAxis("Move X"), 0.0f);
}

TEST(InputStateJoystick, SwitchedOffStickLetsGo) {
    InputState input;
    input.joystick().setRegion({100, 100}, 50);
    input.beginFrame();
    input.touchBegin(0, {125, 100});
    // A radius of 0 switches the stick off in the middle of a press. The finger that held it stays
    // hidden from the world, while a new one at the same spot is an ordinary touch, so the count
    // below is 1 and not 2.
    input.joystick().setRegion({100, 100}, 0);
    EXPECT_EQ(input.getAxis("Move X"), 0.0f);
    input.touchBegin(1, {125, 100});
    EXPECT_EQ(input.touches().size(), 1u);
}

TEST(InputStateKeys, EdgesAndTypedText) {
    InputState input;
    input.beginFrame();
    input.keyDown(keys::Escape);
    input.textInput("Al");
    // Text arrives in pieces and is joined in order within the frame. This piece is a single
    // character outside ASCII, which must come through whole.
    input.textInput("é");
    EXPECT_TRUE(input.keyPressed(keys::Escape));
    EXPECT_TRUE(input.keyHeld(keys::Escape));
    EXPECT_EQ(input.typedText(), "Alé");
    input.beginFrame();
    // A second keyDown without a keyUp does not count as a new press, but the key stays held.
    input.keyDown(keys::Escape); // key repeat
    EXPECT_FALSE(input.keyPressed(keys::Escape));
    EXPECT_TRUE(input.keyHeld(keys::Escape));
    EXPECT_EQ(input.typedText(), "");
    input.keyUp(keys::Escape);
    EXPECT_TRUE(input.keyReleased(keys::Escape));
    EXPECT_FALSE(input.keyHeld(keys::Escape));
}

// Everything is held when releaseAll is called: a mouse button, a key, a free finger and a finger
// on the stick. The releases show in that same frame as if they had been real events.
TEST(InputStateFocus, ReleaseAllLetsGoOfEverything) {
    InputState input;
    input.joystick().setRegion({100, 100}, 50);
    input.beginFrame();
    input.mouseButton(0, true, kPoint);
    input.keyDown(keys::W);
    input.touchBegin(0, kPoint);
    input.touchBegin(1, {100, 100});
    // Moves past the frame in which the touches began. Canceled in that same frame, they would
    // still read as Began and show Canceled one frame later.
    input.beginFrame();
    input.releaseAll();
    EXPECT_TRUE(input.buttonReleased(0));
    EXPECT_TRUE(input.keyReleased(keys::W));
    // W alone would hold this axis at 1, so 0 shows that the key was let go.
    EXPECT_EQ(input.getAxis("Move Y"), 0.0f);
    // Only the finger at kPoint is listed; the one at (100, 100) belonged to the stick and never
    // reached the world.
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Canceled);
    input.beginFrame();
    // The raw list is empty as well, so no finger is left behind for the interface or the stick.
    EXPECT_EQ(input.rawTouches().size(), 0u);
    EXPECT_FALSE(input.buttonHeld(0));
}
