/*
 * Tests the timed parts of the escape UI in ObjectiveRoom: the typed objective and the press that
 * skips it, the help arrow, the fade and the opening eyes. Two clocks are involved. Typing runs on
 * game time and stops at time scale zero, while the arrow and the eyes keep moving on real time,
 * so tests change the time scale to tell them apart and use runReal where real seconds count.
 */
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/escape/fade_in.h"
#include "game/escape/help_manager.h"
#include "game/escape/objective_handler.h"
#include "tests/game/escape/escape_room.h"

#include <gtest/gtest.h>

namespace crater::testing {
namespace {

class ObjectiveTest : public ::testing::Test {
  protected:
    void play(int level = 1) {
        room.reset(); // the next run's instances are the first ones
        room = playRoom("ObjectiveRoom", level);
        ASSERT_TRUE(room);
    }
    ObjectiveHandler& handler() { return *ObjectiveHandler::Instance; }
    std::string typed() { return handler()._text->text(); }
    // Uses rootNamed because the arrow can be inactive, as in level 4, and must still be found.
    engine::Object& arrow() { return *rootNamed(*room, "Arrow"); }
    engine::Object& eyes() { return *rootNamed(*room, "Screen")->findChild("Eyes"); }
    engine::Image& fade() {
        return *rootNamed(*room, "Screen")->findChild("Fade")->getComponent<engine::Image>();
    }
    // Button down and button up get a frame each, so the button is up again before the next press.
    void press() {
        room->frame([](engine::InputState& in) { in.mouseButton(0, true, {5.0f, 5.0f}); });
        room->frame([](engine::InputState& in) { in.mouseButton(0, false, {5.0f, 5.0f}); });
    }
    // Frames until the typed text changes; the game seconds it took.
    double untilNextLetter(double limit = 1.0) {
        std::string before = typed();
        double start = room->world().time().time();
        // The limit ends the wait if no letter comes, so callers also check the text itself.
        room->runUntil([&] { return typed() != before; }, limit);
        return room->world().time().time() - start;
    }

    std::unique_ptr<Scenario> room;
};

TEST_F(ObjectiveTest, ThePanelTypesTheLevelsObjectiveLetterByLetter) {
    play(3);
    UIManager::Instance->OnObjectivePannelShow();
    EXPECT_TRUE(panelShown(UIManager::Instance->ObjectivePannel));
    room->run(0.25); // the pop-in
    room->frame();
    EXPECT_EQ(handler().message, "Pull the lever");
    EXPECT_EQ(typed(), "P");
    // Runs up to a letter change, so that the next call measures a whole gap and not the rest of
    // one already begun.
    untilNextLetter();
    EXPECT_EQ(typed(), "Pu");
    double pause = untilNextLetter();
    EXPECT_EQ(typed(), "Pul");
    // Accepts from 0.1 s up to 0.1 s plus two frames, since the pause can only end on a frame.
    EXPECT_NEAR(pause, 0.1 + Scenario::kFrame, Scenario::kFrame + 1e-6) << "a frame, then the pause";
    room->run(2.0);
    EXPECT_EQ(typed(), "Pull the lever");

    UIManager::Instance->ObjectPannelOKBtnClick();
    room->run(0.3);
    EXPECT_FALSE(panelShown(UIManager::Instance->ObjectivePannel));
    EXPECT_EQ(playsOf(*room, "GenericButtonClip"), 1);
}

// The skip works once per run, not once per text: a later WriteText starts typing afresh, but a
// second press no longer cuts it short.
TEST_F(ObjectiveTest, TheFirstPressShowsTheLevelsEntryOnceForGood) {
    play(2);
    handler().WriteText("Something else to type");
    room->run(0.3);
    press();
    EXPECT_EQ(typed(), "Run") << "the level's entry, not the message";
    room->run(1.0);
    EXPECT_EQ(typed(), "Run") << "the typing stopped";

    handler().WriteText("Again");
    EXPECT_EQ(typed(), "A") << "cleared, and the first letter at once";
    press();
    room->run(1.0);
    EXPECT_EQ(typed(), "Again") << "the skip is used up";
}

TEST_F(ObjectiveTest, APressBeforeThePanelUsesUpTheSkip) {
    play(1);
    press();
    EXPECT_EQ(typed(), "Find the exit");
    UIManager::Instance->OnObjectivePannelShow();
    room->run(0.3);
    EXPECT_EQ(typed(), "F");
    // Ignored, so the text is completed by typing alone: the twelve letters after "F", at a little
    // over 0.1 s each, fit into the 2 s.
    press();
    room->run(2.0);
    EXPECT_EQ(typed(), "Find the exit");
}

TEST_F(ObjectiveTest, AnEmptyTextTypesNothing) {
    play();
    handler().WriteText("");
    room->run(0.2);
    EXPECT_EQ(typed(), "");
}

TEST_F(ObjectiveTest, CharactersBeyondSixteenBitsShowWholeAndTakeTwoSteps) {
    play();
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \x91 escape.
    handler().WriteText("a\xF0\x9F\x94\x91"
                        "b");
    std::vector<std::string> seen{typed()};
    // frames[i] counts the frames that seen[i] stayed up. The four-byte character takes two UTF-16
    // units, so it appears whole but is held for two pauses: if "a" lasts 7 frames, it lasts about
    // 14. The last count stays 0 because the loop ends there.
    std::vector<int> frames{0};
    for (int i = 0; i < 120 && seen.size() < 3; ++i) {
        room->frame();
        ++frames.back();
        if (typed() != seen.back()) {
            seen.push_back(typed());
            frames.push_back(0);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a\xF0\x9F\x94\x91",
                                              "a\xF0\x9F\x94\x91"
                                              "b"}));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_NEAR(frames[1], 2 * frames[0], 1) << "the key counts as two letters";
}

TEST_F(ObjectiveTest, AtTimeScaleZeroTheTypingStopsWhileTheArrowSwingsAndTheEyesOpen) {
    play(2);
    handler().WriteText("Escape the room");
    // Stops partway through the text; once it was complete, an unchanged text would prove nothing.
    room->run(0.05);
    room->world().time().setTimeScale(0.0f);
    std::string stopped = typed();
    engine::Vec3 arrowFrom = arrow().position();
    float eyesFrom = eyes().localScale().x;
    room->run(0.2);
    EXPECT_EQ(typed(), stopped);
    EXPECT_NE(arrow().position(), arrowFrom);
    EXPECT_NE(eyes().localScale().x, eyesFrom);
}

TEST_F(ObjectiveTest, TheHelpArrowTakesTheLevelsPoseAndSwingsToItsPoint) {
    play(2);
    EXPECT_TRUE(arrow().activeOwn());
    EXPECT_GT(std::abs(glm::dot(arrow().localRotation(), engine::eulerDegrees({0.0f, 45.0f, 0.0f}))),
              0.9999f);
    // With game time stopped, the swing can only be running on real time. It is near y = 7 after
    // half a second and near y = 5 after another half.
    room->world().time().setTimeScale(0.0f);
    room->run(0.5);
    EXPECT_NEAR(glm::distance(arrow().position(), engine::Vec3(4.0f, 7.0f, 6.0f)), 0.0f, 0.05f);
    room->run(0.5);
    EXPECT_NEAR(glm::distance(arrow().position(), engine::Vec3(4.0f, 5.0f, 6.0f)), 0.0f, 0.05f);
}

TEST_F(ObjectiveTest, ALevelWithoutEntriesWarnsAndDoesNothing) {
    play(4);
    EXPECT_TRUE(room->log().contains("No help arrow for level 4"));
    EXPECT_FALSE(arrow().activeOwn());
    UIManager::Instance->OnObjectivePannelShow();
    room->run(0.3);
    EXPECT_TRUE(room->log().contains("No objective for level 4"));
    EXPECT_EQ(typed(), "");
    handler().WriteText("Typed anyway");
    press();
    // One warning comes from opening the panel and one from the press, as both look for the
    // level's entry.
    EXPECT_EQ(room->log().count("No objective for level 4"), 2);
    room->run(2.0);
    EXPECT_EQ(typed(), "Typed anyway") << "the press had nothing to show instead";
}

TEST_F(ObjectiveTest, TheFadeRunsItsTimings) {
    play();
    auto& fader = *rootNamed(*room, "Screen")->getComponent<FadeIn>();
    double start = room->world().time().realTime();
    // Runs to a moment counted from the start, so the overshoot of one step doesn't add to the
    // next.
    auto at = [&](double t) { runReal(*room, start + t - room->world().time().realTime()); };
    // The argument is the delay until the fade-out, counted from the start. Alpha climbs for 2 s,
    // stays full until 3 s and is back at half at 4 s; the object is switched off at about 5.5 s.
    fader.StartFading(3.0f);
    EXPECT_TRUE(room->log().contains("Fade Image Start"));
    EXPECT_FLOAT_EQ(fade().alpha(), 0.0f);
    at(1.0);
    EXPECT_NEAR(fade().alpha(), 0.5f, 0.02f);
    at(2.95);
    EXPECT_FLOAT_EQ(fade().alpha(), 1.0f);
    at(4.0); // the fade-out began at 3 s
    EXPECT_NEAR(fade().alpha(), 0.5f, 0.02f);
    at(5.45);
    EXPECT_TRUE(fade().object().activeOwn());
    at(5.55);
    EXPECT_FALSE(fade().object().activeOwn());
}

TEST_F(ObjectiveTest, AShortHoldFadesOutFromFullAlphaBeforeTheFadeInEnds) {
    play();
    auto& fader = *rootNamed(*room, "Screen")->getComponent<FadeIn>();
    fader.StartFading(1.0f);
    runReal(*room, 0.9);
    EXPECT_NEAR(fade().alpha(), 0.45f, 0.02f);
    // The fade-out starts at 1 s from full alpha, not from the 0.5 reached so far, so alpha jumps:
    // at 1.02 s it is about 1 - 0.02 / 2 = 0.99.
    runReal(*room, 0.12);
    EXPECT_GT(fade().alpha(), 0.98f);
}

TEST_F(ObjectiveTest, TheEyesOpenOnRealTimeAndHide) {
    play();
    // At half speed a game-time animation would be only halfway to each of these scales, so the
    // checks fail unless the eyes follow real time.
    room->world().time().setTimeScale(0.5f);
    runReal(*room, 2.0);
    EXPECT_NEAR(eyes().localScale().x, 2.5f, 0.01f);
    runReal(*room, 2.0);
    EXPECT_NEAR(eyes().localScale().x, 1.0f, 0.01f);
    runReal(*room, 5.9);
    EXPECT_TRUE(eyes().activeOwn());
    EXPECT_GT(eyes().localScale().x, 14.0f);
    runReal(*room, 0.2); // a frame's start per step
    EXPECT_FLOAT_EQ(eyes().localScale().x, 15.0f);
    EXPECT_FALSE(eyes().activeOwn());
}

} // namespace
} // namespace crater::testing
