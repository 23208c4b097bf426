/*
 * Drives the animation state machine by hand, with no world or scene: a StateMachine holds states
 * and transitions, and an AnimatorRuntime plays it. Triggers are only noted when set; update()
 * then takes transitions, advances the time and passes the names of the events it crosses to a
 * handler. The tests therefore set triggers first, update next, and read the state, the progress
 * or the collected events last. Progress is time divided by the state's length, and it goes on
 * past 1 while a state loops.
 */
#include "engine/anim/animator_runtime.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The enemy's machine: idle, walk and run by triggers, attack plays once and returns to idle,
// dead from anywhere.
std::shared_ptr<const StateMachine> enemyController() {
    // A state lists its name, length in seconds, whether it loops, and its events by time. A
    // transition lists source, target, trigger and exit time. An empty trigger means the exit time
    // alone decides, and both "*" and an empty source stand for any state.
    auto controller = std::make_shared<StateMachine>();
    controller->states = {
        {"Idle", 2, true, {}},   {"Walk", 1, true, {{0.5f, "Step"}}},
        {"Run", 0.5f, true, {}}, {"Attack", 1, false, {{0.9f, "Hit"}}},
        {"Dead", 1, false, {}},
    };
    controller->transitions = {
        {"Idle", "Walk", "walk", 1}, {"Walk", "Run", "run", 1},    {"Run", "Walk", "walk", 1},
        {"Walk", "Idle", "idle", 1}, {"*", "Attack", "attack", 1}, {"Attack", "Idle", "", 1},
        {"", "Dead", "dead", 1},     {"*", "Idle", "idle", 1},
    };
    controller->initial = "Idle";
    return controller;
}

// For tests that look only at states; update() is handed a handler in each call.
const AnimatorRuntime::EventHandler kIgnore = [](const std::string&) {};

} // namespace

TEST(AnimatorRuntime, TriggerMovesToNextStateOnFrameAndIsConsumed) {
    AnimatorRuntime animator(enemyController());
    EXPECT_EQ(animator.currentState(), "Idle");
    EXPECT_TRUE(animator.setTrigger("walk"));
    EXPECT_TRUE(animator.isInState("Idle")) << "nothing moves before the update";
    animator.update(0.1f, kIgnore);
    EXPECT_TRUE(animator.isInState("Walk"));
    // The transition is taken before time advances, so the whole 0.1 s step counts for Walk, which
    // is 1 s long.
    EXPECT_FLOAT_EQ(animator.stateProgress(), 0.1f);
    EXPECT_FALSE(animator.triggerSet("walk"));
    animator.update(0.1f, kIgnore);
    EXPECT_TRUE(animator.isInState("Walk"));
}

TEST(AnimatorRuntime, UnknownTriggerIsRefusedAndChangesNothing) {
    AnimatorRuntime animator(enemyController());
    EXPECT_FALSE(animator.setTrigger("jump"));
    EXPECT_FALSE(animator.triggerSet("jump"));
    animator.update(0.5f, kIgnore);
    EXPECT_TRUE(animator.isInState("Idle"));
    // The refused trigger does not hold up time: 0.5 s of Idle's 2 s is 0.25.
    EXPECT_FLOAT_EQ(animator.stateProgress(), 0.25f);
    EXPECT_FALSE(animator.hasTrigger("jump"));
    EXPECT_TRUE(animator.hasTrigger("dead"));
}

TEST(AnimatorRuntime, TriggerWaitsUntilATransitionLeavesWithIt) {
    AnimatorRuntime animator(enemyController());
    animator.setTrigger("run"); // only Walk leaves with it
    animator.update(0.1f, kIgnore);
    EXPECT_TRUE(animator.isInState("Idle"));
    EXPECT_TRUE(animator.triggerSet("run"));
    // Idle leaves with "walk" while "run" stays set. The next update finds it still waiting in
    // Walk and moves on to Run without a new call.
    animator.setTrigger("walk");
    animator.update(0.1f, kIgnore);
    EXPECT_TRUE(animator.isInState("Walk"));
    animator.update(0.1f, kIgnore);
    EXPECT_TRUE(animator.isInState("Run"));
    EXPECT_FALSE(animator.triggerSet("run"));
}

TEST(AnimatorRuntime, ResetTriggerCancelsIt) {
    AnimatorRuntime animator(enemyController());
    animator.setTrigger("walk");
    // Has to come before the update, which is what acts on a trigger.
    animator.clearTrigger("walk");
    animator.update(0.1f, kIgnore);
    EXPECT_TRUE(animator.isInState("Idle"));
}

TEST(AnimatorRuntime, CurrentStateTransitionsComeBeforeAnyState) {
    AnimatorRuntime animator(enemyController());
    animator.setTrigger("walk");
    animator.update(0.1f, kIgnore);
    animator.setTrigger("idle"); // Walk -> Idle listed before the any-state one; same target, one consumer
    animator.setTrigger("dead");
    // Walk's own transition to Idle and the any-state one to Dead are both ready. Only the first
    // is taken, and "dead" stays set for the next update.
    animator.update(0.1f, kIgnore);
    EXPECT_TRUE(animator.isInState("Idle"));
    EXPECT_FALSE(animator.triggerSet("idle"));
    EXPECT_TRUE(animator.triggerSet("dead")) << "one transition per check";
    animator.update(0.1f, kIgnore);
    EXPECT_TRUE(animator.isInState("Dead"));
}

TEST(AnimatorRuntime, AnyStateIntoPlayingStateConsumesWithoutRestart) {
    AnimatorRuntime animator(enemyController());
    animator.update(1.0f, kIgnore);
    for (int frame = 0; frame < 3; ++frame) {
        animator.setTrigger("idle");
        animator.update(0.5f, kIgnore);
    }
    EXPECT_TRUE(animator.isInState("Idle"));
    // Time runs on through all updates: 1.0 + 3 * 0.5 = 2.5 s, over 2 s gives 1.25. Had each
    // trigger restarted Idle, only the last 0.5 s would count and this would be 0.25.
    EXPECT_FLOAT_EQ(animator.stateProgress(), 1.25f);
    EXPECT_FALSE(animator.triggerSet("idle"));
}

TEST(AnimatorRuntime, ExitTimeTransitionHandsLeftoverTimeToNextState) {
    AnimatorRuntime animator(enemyController());
    animator.setTrigger("attack");
    animator.update(0.6f, kIgnore);
    EXPECT_TRUE(animator.isInState("Attack"));
    EXPECT_FLOAT_EQ(animator.stateProgress(), 0.6f);
    // Attack has now had 1.2 s but lasts only 1 s, so it exits at its end and the remaining 0.2 s
    // goes to Idle.
    animator.update(0.6f, kIgnore);
    EXPECT_TRUE(animator.isInState("Idle"));
    EXPECT_NEAR(animator.stateProgress(), 0.1f, 1e-5f); // 0.2 s of Idle's 2 s
}

TEST(AnimatorRuntime, EarlyExitTimeLeavesBeforeTheEnd) {
    auto controller = std::make_shared<StateMachine>();
    controller->states = {{"Open", 2, false, {{1.5f, "Late"}}}, {"Done", 1, true, {}}};
    // The exit time lets Open finish within the 1 s update, so its event at 1.5 s is never
    // reached.
    controller->transitions = {{"Open", "Done", "", 0.5f}};
    AnimatorRuntime animator(controller);
    std::vector<std::string> fired;
    animator.update(1.0f, [&](const std::string& e) { fired.push_back(e); });
    EXPECT_TRUE(animator.isInState("Done"));
    EXPECT_TRUE(fired.empty());
}

TEST(AnimatorRuntime, EventsFireOncePerPass) {
    struct Case {
        std::string name;
        AnimState state;
        // Seconds passed to successive updates of one animator.
        std::vector<float> steps;
        // Event names in the order expected over all steps together.
        std::vector<std::string> fired;
    };
    // Events fire in order of time, not of listing, and one that lies exactly where a step ends
    // belongs to that step. Six steps of 0.25 s reach 1.5 s, so a looping event at 0.5 fires at
    // 0.5 and 1.5; a single step of 2.5 s also crosses 2.5 and fires three times. With events at
    // both ends of a loop, 2 s gives start, end, start, end, and the third start is still to come.
    // An event at 5 s in a 1 s state is moved to 1 s.
    const std::vector<Case> cases = {
        {"one-shot fires each event once",
         {"S", 1, false, {{0.8f, "b"}, {0.2f, "a"}}},
         {0.5f, 0.5f, 0.5f, 0.5f},
         {"a", "b"}},
        {"looping fires each pass",
         {"S", 1, true, {{0.5f, "m"}}},
         {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f},
         {"m", "m"}},
        {"one long update crosses several passes", {"S", 1, true, {{0.5f, "m"}}}, {2.5f}, {"m", "m", "m"}},
        {"start and end of a loop are two events",
         {"S", 1, true, {{0.0f, "start"}, {1.0f, "end"}}},
         {0.5f, 0.5f, 0.5f, 0.5f},
         {"start", "end", "start", "end"}},
        {"event at a one-shot's end", {"S", 1, false, {{1.0f, "end"}}}, {1.0f, 1.0f}, {"end"}},
        {"zero-length state fires once", {"S", 0, true, {{0.0f, "now"}}}, {0.1f, 0.1f}, {"now"}},
        {"event times past the end are kept at the end", {"S", 1, false, {{5.0f, "late"}}}, {2.0f}, {"late"}},
    };
    for (const Case& c : cases) {
        auto controller = std::make_shared<StateMachine>();
        controller->states = {c.state};
        AnimatorRuntime animator(controller);
        std::vector<std::string> fired;
        for (float step : c.steps)
            animator.update(step, [&](const std::string& e) { fired.push_back(e); });
        EXPECT_EQ(fired, c.fired) << c.name;
    }
}

TEST(AnimatorRuntime, LastEventFiresBeforeExitAndNextStateEventsAfter) {
    auto controller = std::make_shared<StateMachine>();
    controller->states = {{"Swing", 1, false, {{1.0f, "Impact"}}}, {"Recover", 1, true, {{0.0f, "Breathe"}}}};
    controller->transitions = {{"Swing", "Recover", "", 1}};
    AnimatorRuntime animator(controller);
    std::vector<std::string> fired;
    // The step crosses the end of Swing at 1 s: Impact fires there, then the other 0.5 s plays
    // Recover, whose event at 0 fires on entry.
    animator.update(1.5f, [&](const std::string& e) { fired.push_back(e); });
    EXPECT_EQ(fired, (std::vector<std::string>{"Impact", "Breathe"}));
    EXPECT_TRUE(animator.isInState("Recover"));
}

TEST(AnimatorRuntime, ExitTimeCycleDoesNotSpin) {
    auto controller = std::make_shared<StateMachine>();
    controller->states = {{"A", 1, true, {}}, {"B", 1, true, {}}};
    // Both exits are ready at time 0, so one update could hop between A and B for ever. The test
    // asks only that update() returns in a state that exists, not which one.
    controller->transitions = {{"A", "B", "", 0}, {"B", "A", "", 0}};
    AnimatorRuntime animator(controller);
    animator.update(1.0f, kIgnore);
    EXPECT_TRUE(animator.hasState(animator.currentState()));
}

TEST(AnimatorRuntime, InitialStateFallsBackToFirstAndEmptyControllerIsInert) {
    auto controller = std::make_shared<StateMachine>();
    controller->states = {{"First", 1, true, {}}, {"Second", 1, true, {}}};
    // A name that matches no state falls back to the first in the list.
    controller->initial = "Missing";
    EXPECT_EQ(AnimatorRuntime(controller).currentState(), "First");

    // Without a controller there are no states to play, so the name is empty, progress is 0 and
    // triggers are refused.
    AnimatorRuntime empty(nullptr);
    empty.update(1.0f, kIgnore);
    EXPECT_EQ(empty.currentState(), "");
    EXPECT_EQ(empty.stateProgress(), 0.0f);
    EXPECT_FALSE(empty.setTrigger("walk"));
}

TEST(AnimatorRuntime, TransitionToUnknownStateIsNeverTaken) {
    auto controller = std::make_shared<StateMachine>();
    controller->states = {{"Idle", 1, true, {}}};
    controller->transitions = {{"Idle", "Ghost", "go", 1}};
    AnimatorRuntime animator(controller);
    animator.setTrigger("go");
    animator.update(0.1f, kIgnore);
    EXPECT_TRUE(animator.isInState("Idle"));
}

TEST(CheckController, ReportsWhatCannotWork) {
    StateMachine controller;
    controller.states = {{"Idle", 1, true, {}}, {"Idle", 1, true, {}}};
    controller.transitions = {{"Nowhere", "Idle", "x", 1}, {"*", "Ghost", "y", 1}, {"", "Idle", "z", 1}};
    controller.initial = "Start";
    // The order is part of the result: duplicate states, then the initial state, then transitions
    // as listed. The sources "*" and "" are not reported, since they mean any state.
    EXPECT_EQ(checkController(controller), (std::vector<std::string>{
                                               "Animation state \"Idle\" is defined twice",
                                               "Initial animation state \"Start\" does not exist",
                                               "Animation transition from unknown state \"Nowhere\"",
                                               "Animation transition to unknown state \"Ghost\"",
                                           }));
    // Keeps the machine used by the tests above free of such findings.
    EXPECT_TRUE(checkController(*enemyController()).empty());
}
