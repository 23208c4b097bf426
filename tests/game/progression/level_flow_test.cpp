/*
 * Plays levels through the shared fixture and checks how the countdown, the result, pause,
 * settings and second-chance panels, the progress record and the time scale act on each other. A
 * test starts a level with play or playTimed, taps a button by name or calls its ui() handler,
 * lets time pass and then reads panels, timer text, log lines or saved preferences. The time scale
 * is the state they share: panels set it to 0 and must give it back. The clock of s().run goes on
 * at scale 0, so panels can be watched while the game is paused.
 */
#include "tests/game/planet/level_fixture.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/audio/sound_manager.h"
#include "game/progression/watch_video_handler.h"

#include <algorithm>

namespace crater::testing {
namespace {

class LevelFlow : public LevelTest {
  protected:
    // Plays level 1 of mode 1 with its countdown set to `seconds` before the timer's first frame.
    void playTimed(float seconds) {
        gm().SelectedMode = 1;
        gm().SelectedLevel = 1;
        s().world().loadScene("GamePlay");
        s().frame();
        ASSERT_TRUE(GamePlayHandler::SharedInstance);
        // Mode 1 and level 1 sit at index 0 of their lists. The write has to fall between the two
        // frames: the first creates SharedInstance, and the second is the timer's first, after
        // which a new Time would come too late.
        GamePlayHandler::SharedInstance->GameModes[0].GameLevel[0].Time = seconds;
        s().frame();
    }
};

// Looks at the canvas's enabled flag, not at whether the object is active. A missing vUi or canvas
// counts as not shown, so only a true result proves that the canvas exists.
bool hudShown(GamePlayHandler& setup) {
    auto* canvas = setup.vUi ? setup.vUi->getComponent<engine::Canvas>() : nullptr;
    return canvas && canvas->enabled();
}

TEST_F(LevelFlow, ANinetySecondTimerShows0129AtOnceAndFailsTheLevelWhenItRunsOut) {
    play(1, 1); // 90 s
    s().frame();
    // The first second is taken at once, so 90 s shows as 89 s, which is 01:29.
    EXPECT_EQ(timerText(), "01:29");
    double start = gameTime();
    runGame(30.0);
    // Thirty ticks from 01:29 give 00:59, but the frame added to each tick can leave the count one
    // behind, at 01:00.
    EXPECT_TRUE(timerText() == "01:00" || timerText() == "00:59")
        << timerText(); // each tick also waits a frame
    ASSERT_TRUE(s().runUntil([&] { return failedOpen(); }, 400.0));
    // The tolerance of 2.5 s takes up the extra frames that add up over the ticks of the
    // countdown.
    EXPECT_NEAR(gameTime() - start, 90.0, 2.5);
    EXPECT_EQ(timerText(), "00:00");
    EXPECT_FALSE(hudShown(setup()));
    s().run(1.0);
    EXPECT_TRUE(s().log().contains("LEVEL Failked"));
    EXPECT_NE(s().prefsText().find("gameDatakey"), std::string::npos); // failing saves
}

TEST_F(LevelFlow, TheTimerShowsMinutesAndSecondsOfAnyLength) {
    // Each text is one second below the set time, as the first tick has passed: 61 becomes 60, or
    // 01:00. Minutes don't roll over into hours, so 6060 becomes 6059, which is 100 minutes and 59
    // seconds.
    const std::pair<float, const char*> cases[] = {
        {1.0f, "00:00"}, {61.0f, "01:00"}, {3600.0f, "59:59"}, {6000.0f, "99:59"}, {6060.0f, "100:59"}};
    for (const auto& [seconds, shown] : cases) {
        SCOPED_TRACE(seconds);
        playTimed(seconds);
        s().frame();
        EXPECT_EQ(timerText(), shown);
    }
}

TEST_F(LevelFlow, AOneSecondLevelFailsASecondLaterAndAZeroSecondOneNever) {
    playTimed(1.0f);
    s().frame();
    EXPECT_EQ(timerText(), "00:00");
    // Reaching 00:00 is not yet failing: the last second must still pass. After 0.8 s the level is
    // open, after 1.2 s it has failed.
    runGame(0.8);
    EXPECT_FALSE(failedOpen());
    runGame(0.4);
    EXPECT_TRUE(failedOpen());

    playTimed(0.0f);
    // With zero seconds the countdown must not start, so the text stays as the scene first showed
    // it and the failed panel stays shut.
    std::string before = timerText();
    runGame(5.0);
    EXPECT_EQ(timerText(), before);
    EXPECT_FALSE(failedOpen());
}

TEST_F(LevelFlow, ACompletedLevelStopsItsCountdownAndNeverTurnsIntoAFailedOne) {
    play(1, 9); // 50 s
    s().run(2.0);
    planet().PlanetDmager(99.0f);
    // Taken right after the damage and before the complete panel opens, so the later comparison
    // proves that the countdown stops with the planet's destruction and not with the panel.
    std::string shown = timerText();
    ASSERT_TRUE(s().runUntil([&] { return completeOpen(); }, 20.0));
    // Longer than the level's 50 s, so a countdown still running would have failed the level by
    // now.
    s().run(80.0);
    EXPECT_EQ(timerText(), shown);
    EXPECT_FALSE(failedOpen());
    EXPECT_FALSE(s().log().contains("LEVEL Failked"));
}

TEST_F(LevelFlow, ALevelCompletedWhilePausedRecordsAndSavesOnlyOnceTheGameRuns) {
    // Starts from 0 so that the 3 found later can only come from completing this level.
    record().LevelCompleted = 0;
    play(1, 3);
    s().world().time().setTimeScale(0.0f);
    ui().OnLevelCompletePannelShow();
    s().run(2.0);
    EXPECT_TRUE(completeOpen());
    EXPECT_EQ(record().LevelCompleted, 0);
    EXPECT_FALSE(s().log().contains("LEVEL COMPLETE"));
    // The saved game is a JSON text held inside the JSON of the preferences, so its quotes are
    // escaped there. The comma after the 3 keeps numbers such as 30 from matching.
    EXPECT_EQ(s().prefsText().find(R"(\"LevelCompleted\":3,)"), std::string::npos);

    s().world().time().setTimeScale(1.0f);
    s().run(0.4);
    EXPECT_EQ(record().LevelCompleted, 3);
    EXPECT_NE(s().prefsText().find(R"(\"LevelCompleted\":3,)"), std::string::npos);
}

// The buttons fill on game time: at half speed the 0.25 s pop-in and 0.75 s of fills take 2 s.
TEST_F(LevelFlow, TheResultButtonsFillOnGameTime) {
    play(1, 2);
    s().world().time().setTimeScale(0.5f);
    ui().OnLevelCompletePannelShow();
    // 1.8 s at half speed is 0.9 s of game time, just short of the full second needed. The next
    // 0.5 s brings it to 1.15 s.
    s().run(1.8);
    EXPECT_FALSE(s().log().contains("Buttons Appeared "));
    s().run(0.5);
    EXPECT_TRUE(s().log().contains("Buttons Appeared "));
    EXPECT_FLOAT_EQ(timeScale(), 0.5f); // no ad asked for: the scale stays as it was
}

TEST_F(LevelFlow, TheResultButtonsLeaveTheLevelAsTheyShould) {
    struct Case {
        int mode, level;
        const char* button;
        const char* scene;
        int selectedAfter;
    };
    // Level 9 is the last of its mode, so its next button goes to the main menu instead of the
    // loading screen, yet the selected level still steps on to 10. Restart and main menu leave the
    // selection alone.
    const Case cases[] = {
        {1, 8, "NextLevelButton", "Loading", 9},
        {2, 9, "NextLevelButton", "MainMenu", 10},
        {1, 3, "RestartButton", "GamePlay", 3},
        {2, 4, "MainMenuButton", "MainMenu", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " after level " + std::to_string(c.level));
        // A "Buttons Appeared " line left by the case before would end the wait below at once,
        // before this level's buttons are in.
        s().log().clear();
        play(c.mode, c.level);
        planet().PlanetDmager(99.0f);
        ASSERT_TRUE(s().runUntil([&] { return s().log().contains("Buttons Appeared "); }, 30.0));
        // The name of the last scene alone proves little: restart expects GamePlay, which is
        // already running. The list must also have grown.
        std::size_t before = scenes().size();
        ASSERT_TRUE(s().tap(c.button));
        s().frame();
        ASSERT_GT(scenes().size(), before);
        EXPECT_EQ(scenes().back(), c.scene);
        EXPECT_EQ(gm().SelectedLevel, c.selectedAfter);
        EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    }
}

TEST_F(LevelFlow, NextLevelRaisesOnlyTheCurrentModesCounterAndNeverLowersIt) {
    record().LevelCompleted = 4;
    record().LevelMode2 = 1;
    play(1, 2);
    ui().OnNextLevel();
    EXPECT_EQ(gm().SelectedLevel, 3);
    // Level 2 lies below the recorded 4, so the counter stays. In mode 2, level 6 lies above 1 and
    // raises that counter to 6 without touching mode 1's.
    EXPECT_EQ(record().LevelCompleted, 4);
    s().frame();
    play(2, 6);
    ui().OnNextLevel();
    EXPECT_EQ(record().LevelMode2, 6);
    EXPECT_EQ(record().LevelCompleted, 4);
    EXPECT_TRUE(s().log().contains("Selected level7"));
}

TEST_F(LevelFlow, PauseStopsGameTimeOnlyOnceItsButtonsAreInAndResumeRestoresIt) {
    play(1, 1);
    ASSERT_TRUE(s().tap("PauseButton"));
    EXPECT_TRUE(active("Panels/PausePanel"));
    // The HUD goes with the tap itself, well before the time scale drops to 0.
    EXPECT_FALSE(hudShown(setup()));
    s().run(0.8);
    EXPECT_GT(timeScale(), 0.0f); // the buttons are still coming in
    s().run(0.5);
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    std::string frozen = timerText();
    s().run(3.0);
    EXPECT_EQ(timerText(), frozen);

    ASSERT_TRUE(s().tap("ResumeButton"));
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    s().run(0.8);
    EXPECT_FALSE(active("Panels/PausePanel"));
    EXPECT_TRUE(hudShown(setup()));
    // Two seconds of game time hold at least one tick, so the text must have moved on if the
    // countdown really resumed.
    s().run(2.0);
    EXPECT_NE(timerText(), frozen);
}

TEST_F(LevelFlow, AResumePressedWhileThePausePanelOpensLeavesTheGameRunning) {
    play(1, 1);
    ASSERT_TRUE(s().tap("PauseButton"));
    // At 0.4 s the pause is still pending. The resume has to cancel it, or the opening would later
    // set the scale to 0 with no panel left to undo it. The 3 s that follow give such a late pause
    // time to show.
    s().run(0.4);
    ui().OnGameResume();
    s().run(3.0);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(active("Panels/PausePanel"));
    EXPECT_TRUE(hudShown(setup()));
}

TEST_F(LevelFlow, TheSecondChanceShowsNoThanksAfterTwoSecondsAndFallsThroughToTheFailedPanel) {
    play(1, 1);
    auto* panel = ui().WatchVideoPannel.get();
    ASSERT_TRUE(panel);
    panel->setActive(true);
    s().world().time().setTimeScale(0.0f); // the opening runs on real time
    panel->getComponent<WatchVideoHandler>()->RewardVideoOpener();
    // The two checks close in on the two-second mark from both sides, at 1.9 s and 2.4 s.
    s().run(1.9);
    EXPECT_TRUE(active("Panels/WatchVideoPanel/Box/WatchVideoButton"));
    EXPECT_FALSE(active("Panels/WatchVideoPanel/Box/NoThanksButton"));
    s().run(0.5);
    ASSERT_TRUE(active("Panels/WatchVideoPanel/Box/NoThanksButton"));
    ASSERT_TRUE(s().tap("NoThanksButton"));
    ASSERT_TRUE(s().runUntil([&] { return failedOpen(); }, 2.0));
    // The scale was 0 when the button was tapped, so declining the video has to restart the game's
    // time as well as open the failed panel.
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(active("Panels/WatchVideoPanel"));
}

TEST_F(LevelFlow, SettingsPauseAfterTheirPopInAndSlowMotionToggles) {
    play(1, 1);
    ui().OnSettingButtonClick();
    s().run(0.1);
    EXPECT_GT(timeScale(), 0.0f);
    s().run(0.3);
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    // Back restores the time scale at once, while the panel itself needs a moment more to close.
    ui().OnBackSettingButtonClick();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    s().run(0.4);
    EXPECT_FALSE(active("Panels/SettingPanel"));

    ASSERT_TRUE(s().tap("SlowMotionButton"));
    EXPECT_FLOAT_EQ(timeScale(), 0.5f);
    ASSERT_TRUE(s().tap("SlowMotionButton"));
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(LevelFlow, ABackPressedWhileTheSettingsPanelOpensLeavesTheGameRunning) {
    play(1, 1);
    ui().OnSettingButtonClick();
    s().run(0.1);
    // Pressed at 0.1 s, before the panel has paused the game, so the pause still to come must be
    // dropped.
    ui().OnBackSettingButtonClick();
    s().run(1.0);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(active("Panels/SettingPanel"));

    // Opened again and left open, it pauses as before.
    ui().OnSettingButtonClick();
    s().run(0.4);
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(active("Panels/SettingPanel"));
}

// The slider shows the sensitivity the drag pad really has, which outlives the level.
TEST_F(LevelFlow, TheSensitivitySliderShowsThePlayersLastChoiceInTheNextLevel) {
    play(1, 1);
    auto& pad = s().input().dragPad();
    ASSERT_TRUE(ui().SensSlider);
    // The slider holds a hundredth of the pad's value: 0.02 on the slider is a sensitivity of 2,
    // for both axes.
    EXPECT_FLOAT_EQ(ui().SensSlider->value() * 100.0f, pad.horizontalSensitivity);
    ui().SensSlider->setValue(0.02f);
    EXPECT_FLOAT_EQ(pad.horizontalSensitivity, 2.0f);

    play(1, 2);
    // The new level has its own slider, so it is fetched again through ui(), while pad still
    // refers to the input's drag pad.
    ASSERT_TRUE(ui().SensSlider);
    EXPECT_FLOAT_EQ(ui().SensSlider->value(), 0.02f);
    EXPECT_FLOAT_EQ(pad.horizontalSensitivity, 2.0f);
    EXPECT_FLOAT_EQ(pad.verticalSensitivity, 2.0f);
}

TEST_F(LevelFlow, TheMusicToggleShowsItsFaceAndSwitchesTheSoundUnlessItHasNoFaces) {
    play(1, 1);
    ASSERT_TRUE(ui().MusicButtonDisable);
    ASSERT_TRUE(s().tap("MusicButton"));
    EXPECT_FALSE(ui().musicStatus);
    EXPECT_FALSE(SoundManager::Instance()->MusicEnabled());
    EXPECT_EQ(ui().MusicButton->getComponent<engine::Image>()->toggledSprite(), ui().MusicButtonDisable);
    EXPECT_TRUE(s().log().contains("Music StatusFalse"));
    ASSERT_TRUE(s().tap("MusicButton"));
    EXPECT_TRUE(SoundManager::Instance()->MusicEnabled());
    EXPECT_TRUE(s().log().contains("Music StatusTrue"));

    s().log().clear();
    // Without its two faces the button still flips musicStatus, but the click must stop there: the
    // sound manager keeps its setting and no status line is logged.
    ui().MusicButtonEnable.reset();
    ui().MusicButtonDisable.reset();
    ui().OnMusicButtonClick();
    EXPECT_FALSE(ui().musicStatus);
    EXPECT_TRUE(SoundManager::Instance()->MusicEnabled());
    EXPECT_FALSE(s().log().containsPrefix("Music Status"));
}

TEST_F(LevelFlow, TheExceptionLineHidesThreeSecondsAfterTheFirstMessage) {
    play(1, 1);
    ui().OpenExceptionText("first");
    s().run(2.0);
    ui().OpenExceptionText("second");
    EXPECT_TRUE(active("vUi/ExceptionText"));
    // 3.1 s after the first message but only 1.1 s after the second. The line is hidden, so a
    // second message does not start the three seconds again.
    s().run(1.1);
    EXPECT_FALSE(active("vUi/ExceptionText"));
}

} // namespace
} // namespace crater::testing
