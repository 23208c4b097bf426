/*
 * Checks which levels the selection screen lets a player press for a given progress record, and
 * the ways into and out of it through the menu, mode and loading screens. Tests write the progress
 * counters or star records first and then open the screen, because it takes its state from them
 * when it is entered. The helpers read that state back from the objects by path, as lists of level
 * numbers. The buttons arrive one after another, so a test has to wait for them before it taps or
 * counts.
 */
#include "engine/core/world.h"
#include "engine/prefs/preference_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/monetization_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/progression/level_progress_view.h"
#include "game/progression/level_selection_handler.h"
#include "game/progression/mode_marks.h"
#include "game/progression/star_record.h"
#include "tests/game/menus/game_flow.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace crater::testing {
namespace {

// The level number is added to this, and a lock repeats it: level 5 has its lock at
// Canvas/Grid/Level5/Lock5.
const std::string kGrid = "Canvas/Grid/Level";

class LevelSelection : public GameFlow {
  protected:
    GameData& record() { return *GameManager::Instance->GData; }
    void visit(int mode) {
        // The mode has to be set before the scene loads, as the screen picks its progress counter
        // by it.
        GameManager::Instance->SelectedMode = mode;
        goTo("LevelSelection");
        // The ninth button appears about 1.9 s after the screen opens, and the rest of the wait
        // lets it grow to full size.
        s().run(2.5); // every button has popped in
    }
    std::string level(int n) { return kGrid + std::to_string(n); }
    std::string lock(int n) { return level(n) + "/Lock" + std::to_string(n); }
    bool pressable(int n) { return at(level(n)).getComponent<engine::Button>()->isInteractable(); }
    // The levels that can be pressed, and those whose lock shows.
    std::vector<int> pressableLevels() {
        std::vector<int> out;
        for (int n = 1; n <= 9; ++n)
            if (pressable(n)) out.push_back(n);
        return out;
    }
    // Starts at level 2, so level 1, which is open whatever the progress, is not looked up.
    std::vector<int> lockedLevels() {
        std::vector<int> out;
        for (int n = 2; n <= 9; ++n)
            if (active(lock(n))) out.push_back(n);
        return out;
    }
};

// Holds both counters, so that a case can give the other mode a value that would show if it were
// read by mistake. lastOpen is the highest level that can be pressed; the levels above it must
// show their locks.
struct ProgressCase {
    int mode;
    int levelCompleted;
    int levelMode2;
    int lastOpen;
};

TEST_F(LevelSelection, LevelsOpenByTheProgressOfTheChosenModeOnly) {
    // The last open level is the counter plus one, held between 1 and 9: 3 opens level 4, 42 still
    // ends at 9 and -3 still leaves level 1. In {1, 0, 9, 1} the 9 belongs to mode 2 and must not
    // count.
    const std::vector<ProgressCase> cases = {
        {1, 0, 9, 1},  {1, 3, 0, 4}, {1, 8, 0, 9}, {1, 9, 0, 9}, {1, 42, 0, 9},
        {1, -3, 0, 1}, {2, 2, 9, 9}, {2, 9, 0, 1}, {2, 0, 5, 6},
    };
    for (const ProgressCase& c : cases) {
        record().LevelCompleted = c.levelCompleted;
        record().LevelMode2 = c.levelMode2;
        visit(c.mode);
        std::vector<int> open, locked;
        for (int n = 1; n <= 9; ++n)
            (n <= c.lastOpen ? open : locked).push_back(n);
        if (!locked.empty() && locked.front() == 1) locked.erase(locked.begin());
        EXPECT_EQ(pressableLevels(), open)
            << "mode " << c.mode << ", " << c.levelCompleted << "/" << c.levelMode2;
        EXPECT_EQ(lockedLevels(), locked)
            << "mode " << c.mode << ", " << c.levelCompleted << "/" << c.levelMode2;
    }
}

TEST_F(LevelSelection, ButtonsPopInOneByOneFromOneSecondOnATenthApart) {
    goTo("LevelSelection");
    // -1 stands for a button not seen yet, so only the first frame in which it is active gets
    // recorded.
    std::vector<double> shownAt(9, -1.0);
    const double start = world().time().time();
    for (int frame = 0; frame < 180; ++frame) {
        for (int n = 1; n <= 9; ++n)
            if (shownAt[n - 1] < 0 && at(level(n)).activeOwn())
                shownAt[n - 1] = world().time().time() - start;
        s().frame();
    }
    // The first button waits out the opening second and then a tenth of its own, hence 1.1 and not
    // 1.0.
    EXPECT_NEAR(shownAt[0], 1.1, 0.06);
    for (int n = 2; n <= 9; ++n) {
        // A wait ends on a frame, so a gap can run somewhat over a tenth of a second. The upper
        // bound leaves room for that but not for a second tenth.
        EXPECT_GT(shownAt[n - 1] - shownAt[n - 2], 0.09) << n;
        EXPECT_LT(shownAt[n - 1] - shownAt[n - 2], 0.14) << n;
    }
    EXPECT_FLOAT_EQ(scaleOf(level(9)), 1.0f);
}

TEST_F(LevelSelection, ARewardedVideoOpensOneLevelForThisVisitOnly) {
    // Two completed levels open 1 to 3, which leaves 4 to 9 locked before the reward takes out 6
    // alone.
    record().LevelCompleted = 2;
    visit(1);
    ASSERT_TRUE(s().tap("Reward6"));
    s().run(5.2); // the rewarded video runs to its end, then the player closes it
    ASSERT_TRUE(s().tap("AdCloseButton"));
    s().frame();
    EXPECT_TRUE(pressable(6));
    EXPECT_EQ(lockedLevels(), (std::vector<int>{4, 5, 7, 8, 9}));
    // The reward changes the screen and not the record, which is why level 6 is locked again on
    // the next visit.
    EXPECT_EQ(record().LevelCompleted, 2);

    ASSERT_TRUE(s().tap("BackButton"));
    s().frame();
    EXPECT_EQ(currentScene(), "MainMenu");
    ASSERT_TRUE(s().tap("PlayButton"));
    s().run(2.5);
    EXPECT_EQ(lockedLevels(), (std::vector<int>{4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(pressable(6));
}

TEST_F(LevelSelection, ARewardWithNoScreenOrNoLevelChangesNothing) {
    visit(1);
    goTo("MainMenu");
    // The callback is still set after its screen has gone, so calling it then must be harmless and
    // must not open a level on the next visit.
    ASSERT_TRUE(MonetizationManager::GiveLevelReward);
    MonetizationManager::GiveLevelReward(); // a video that pays out after the screen was left
    visit(1);
    EXPECT_EQ(pressableLevels(), std::vector<int>{1});
    // Called without a reward button having been pressed, so there is no level to open: the
    // handler logs a line and leaves the locks as they are.
    at("LevelScreen").getComponent<LevelSelectionHandler>()->GivenReward();
    EXPECT_TRUE(s().log().containsPrefix("No locked level"));
    EXPECT_EQ(pressableLevels(), std::vector<int>{1});
}

TEST_F(LevelSelection, ALockedLevelCannotBeStarted) {
    visit(1);
    // The tap itself succeeds, since the button is there to be hit. What must not follow is a
    // change of scene or of the selected level.
    ASSERT_TRUE(s().tap(level(5)));
    s().run(0.5);
    EXPECT_EQ(currentScene(), "LevelSelection");
    EXPECT_EQ(GameManager::Instance->SelectedLevel, 1);
}

TEST_F(LevelSelection, ModeTabsShowTheOtherModesProgress) {
    record().LevelCompleted = 0;
    record().LevelMode2 = 3;
    visit(1);
    ASSERT_TRUE(s().tap("Mode2Button"));
    // The tab makes the buttons pop in again, so they need the full wait before they are counted.
    // Mode 2's counter of 3 opens levels 1 to 4.
    s().run(2.5);
    EXPECT_EQ(GameManager::Instance->SelectedMode, 2);
    EXPECT_EQ(pressableLevels(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(LevelSelection, TheModeScreenStoresTheModeAndGoesOnOrBack) {
    visit(1);
    ASSERT_TRUE(s().tap("AllModesButton"));
    s().frame();
    EXPECT_EQ(currentScene(), "ModeSelection");
    // The mode tab on the level screen has the same name, but here the button must also load the
    // level screen.
    ASSERT_TRUE(s().tap("Mode2Button"));
    s().frame();
    EXPECT_EQ(currentScene(), "LevelSelection");
    EXPECT_EQ(GameManager::Instance->SelectedMode, 2);
    goTo("ModeSelection");
    // Back from the mode screen leads to the main menu, even when a level screen was open earlier.
    ASSERT_TRUE(s().tap("BackButton"));
    s().frame();
    EXPECT_EQ(currentScene(), "MainMenu");
}

// A player's road from the menu into a level.
TEST_F(LevelSelection, PlayAndALevelReachTheLevelThroughTheLoadingScreen) {
    goTo("MainMenu");
    ASSERT_TRUE(s().tap("PlayButton"));
    s().run(2.5);
    ASSERT_TRUE(s().tap(level(1)));
    ASSERT_TRUE(s().runUntil([&] { return currentScene() == "GamePlay"; }, 5.0));
    // Comparing the whole list also proves that no scene was skipped, loaded twice or visited in
    // between.
    EXPECT_EQ(scenes,
              (std::vector<std::string>{"Splash", "MainMenu", "LevelSelection", "Loading", "GamePlay"}));
    EXPECT_EQ(GameManager::Instance->SelectedLevel, 1);
    EXPECT_EQ(GameManager::Instance->SelectedMode, 1);
}

TEST_F(LevelSelection, ACompletedLevelOpensTheNextOnTheNextVisitAndAfterARestart) {
    visit(1);
    EXPECT_FALSE(pressable(2));
    record().LevelCompleted = 1;
    // Writes the counter into the preferences, from which the second run below has to learn it.
    SaveData::Instance->SaveDataLocally();
    goTo("MainMenu");
    ASSERT_TRUE(s().tap("PlayButton"));
    s().run(2.5);
    ASSERT_TRUE(s().tap(level(2)));
    EXPECT_EQ(GameManager::Instance->SelectedLevel, 2);
    EXPECT_EQ(currentScene(), "Loading");

    // A new run on the same saved data.
    const std::filesystem::path saved =
        std::filesystem::temp_directory_path() / "crater-menus-restart-prefs.json";
    // The preferences are set aside before the scenario ends, so they outlive whatever happens to
    // its data folder. Overwriting lets a copy left by an earlier run be replaced.
    std::filesystem::copy_file(s().dataDir() + "/prefs.json", saved,
                               std::filesystem::copy_options::overwrite_existing);
    // Copied as a string because s() can't be asked once the scenario has been reset.
    const std::string dataDir = s().dataDir();
    scenario.reset();
    std::filesystem::create_directories(dataDir);
    // This copy has no overwrite option and throws if the target exists, so it relies on the old
    // prefs.json having gone with the scenario.
    std::filesystem::copy_file(saved, dataDir + "/prefs.json");
    std::filesystem::remove(saved);
    scenes.clear();
    Options options;
    options.dataDir = dataDir;
    start(options);
    goTo("MainMenu");
    ASSERT_TRUE(s().tap("PlayButton"));
    s().run(2.5);
    // The record is not set again in this run, so level 2 can only be open because the saved file
    // said so.
    EXPECT_EQ(pressableLevels(), (std::vector<int>{1, 2}));
    ASSERT_TRUE(s().tap(level(2)));
    EXPECT_EQ(GameManager::Instance->SelectedLevel, 2);
    EXPECT_EQ(currentScene(), "Loading");
}

// The screen shows the selected mode, each level's best stars and the next level to play.
TEST_F(LevelSelection, TilesShowTheBestStarsAndMarkTheNextLevelOfTheSelectedMode) {
    auto& prefs = engine::prefsOf(world());
    StarRecord::keep(prefs, 1, 1, 3);
    StarRecord::keep(prefs, 1, 2, 1);
    // Level 5 gets stars in mode 2 only, so it must show none in mode 1 and two in mode 2.
    StarRecord::keep(prefs, 2, 5, 2);
    record().LevelCompleted = 2;
    record().LevelMode2 = 9;
    // Counts the stars painted in the view's earned colour. A tile whose star group is hidden
    // counts as 0, the same as one with no star earned.
    auto earned = [&](int n) {
        auto& view = *at("LevelScreen").getComponent<LevelProgressView>();
        if (!active(level(n) + "/Stars")) return 0;
        int k = 0;
        for (const auto& star : at(level(n) + "/Stars").children())
            k += star->getComponent<engine::Image>()->color() == view.EarnedColor ? 1 : 0;
        return k;
    };
    auto marked = [&] {
        std::vector<int> out;
        for (int n = 1; n <= 9; ++n)
            if (active(level(n) + "/NextMark")) out.push_back(n);
        return out;
    };
    auto title = [&] { return at("Canvas/Heading").getComponent<engine::Text>()->text(); };

    visit(1);
    EXPECT_EQ(title(), "MODE 1: SELECT LEVEL");
    EXPECT_EQ((std::vector<int>{earned(1), earned(2), earned(3), earned(5)}), (std::vector<int>{3, 1, 0, 0}));
    // The mark sits on the first level not yet completed: with 2 done in mode 1 that is level 3.
    EXPECT_EQ(marked(), std::vector<int>{3});

    visit(2);
    EXPECT_EQ(title(), "MODE 2: SELECT LEVEL");
    EXPECT_EQ((std::vector<int>{earned(1), earned(2), earned(5)}), (std::vector<int>{0, 0, 2}));
    EXPECT_TRUE(marked().empty()); // every level of the mode is done
    const auto& tabs = *at("Canvas/ModeTabs").getComponent<ModeMarks>();
    // The tab colours are compared with the component's own fields, so a new palette does not
    // break the test.
    EXPECT_EQ(at("Canvas/ModeTabs/Mode2Button").getComponent<engine::Image>()->color(), tabs.SelectedColor);
    EXPECT_EQ(at("Canvas/ModeTabs/Mode1Button").getComponent<engine::Image>()->color(), tabs.OtherColor);
}

} // namespace
} // namespace crater::testing
