#include "tests/game/planet/level_fixture.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/prefs/preference_system.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/progression/level_rating.h"
#include "game/progression/star_record.h"

namespace crater::testing {
namespace {

const char* kCompleteBox = "Panels/LevelCompletePanel/Box/";

class ResultPanels : public LevelTest {
  protected:
    TimerScript& timer() { return *s().world().findComponent<TimerScript>(true); }
    engine::PreferenceStore& prefs() { return engine::prefsOf(s().world()); }
    std::string textOf(const std::string& path) {
        auto* o = s().find(path);
        auto* text = o ? o->getComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string("<none>");
    }
    // Stars shown on the complete panel: those in the earned colour.
    int starsShown() {
        auto& rating = *s().find("Panels/LevelCompletePanel")->getComponent<LevelRating>();
        int n = 0;
        for (const char* star : {"Star1", "Star2", "Star3"})
            if (s().find(std::string(kCompleteBox) + star)->getComponent<engine::Image>()->color() ==
                rating.EarnedColor)
                ++n;
        return n;
    }
    // Plays the level until the complete panel is up with the given time left on the countdown.
    void completeWith(float timeLeft) {
        timer().timeLeft = timeLeft;
        timer().LevelCompleteOrFailed = true;
        ui().OnLevelCompletePannelShow();
        runGame(1.0);
    }
};

// The rating by the time left, as a share of the level's time; the record keeps the best rating of the
// level under its own key and the saved game never carries it.
TEST_F(ResultPanels, TheCompletePanelRatesByTimeLeftAndTheRecordKeepsTheBest) {
    struct Case {
        float share; // of the level's time, left on the countdown
        int stars;
        int stored;
        const char* shown;
    };
    const float levelTime = 90.0f; // level 1 of mode 1
    const std::vector<Case> cases = {
        {0.25f - 1.0f / levelTime, 1, 1, "TIME LEFT 00:21"},
        {0.25f, 2, 2, "TIME LEFT 00:22"},
        {0.0f, 1, 2, "TIME LEFT 00:00"},
        {0.5f - 1.0f / levelTime, 2, 2, "TIME LEFT 00:44"},
        {0.5f, 3, 3, "TIME LEFT 00:45"},
        {0.3f, 2, 3, "TIME LEFT 00:27"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "share " << c.share);
        play(1, 1);
        ASSERT_FLOAT_EQ(*setup().levelTime(), levelTime);
        completeWith(c.share * levelTime);
        EXPECT_EQ(starsShown(), c.stars);
        EXPECT_EQ(textOf(std::string(kCompleteBox) + "TimeLeft"), c.shown);
        EXPECT_EQ(StarRecord::stars(prefs(), 1, 1), c.stored);
        EXPECT_EQ(StarRecord::stars(prefs(), 2, 1), 0); // the other mode's record is its own
    }
    EXPECT_EQ(prefs().getString(StarRecord::key(1)), "3,0,0,0,0,0,0,0,0");
    const std::string saved = prefs().getString("gameDatakey", "");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.find("stars"), std::string::npos);
    EXPECT_EQ(saved.find("Stars"), std::string::npos);
}

TEST_F(ResultPanels, AnUnreadableStarRecordIsALineAndCountsAsNoStars) {
    prefs().setString(StarRecord::key(1), "3,x,9");
    EXPECT_EQ(StarRecord::stars(prefs(), 1, 1), 3);
    EXPECT_EQ(StarRecord::stars(prefs(), 1, 2), 0);
    EXPECT_TRUE(s().log().containsPrefix("Star ratings under 'level_stars_1' are unreadable"));
    EXPECT_EQ(StarRecord::keep(prefs(), 1, 2, 2), 2);
    EXPECT_EQ(prefs().getString(StarRecord::key(1)), "3,2,0,0,0,0,0,0,0");
}

// The failed panel says why: the countdown ran out, the moons took too many laser hits, or the level
// set-up failed the level for another reason.
TEST_F(ResultPanels, TheFailedPanelSaysWhyTheLevelFailed) {
    const char* hint = "Panels/LevelFailedPanel/Box/Hint";

    play(1, 1);
    s().frame(); // the countdown has taken the level's time
    timer().timeLeft = 2.0f;
    runGame(3.5);
    ASSERT_TRUE(failedOpen());
    EXPECT_EQ(textOf(hint), "Time ran out. The planet survived!");

    play(1, 1);
    ui().healthBar->getComponent<engine::Image>()->setFillAmount(1.0f);
    ui().OnLevelFailedPannelShow(); // as the laser's tenth hit on a moon does
    runGame(0.5);
    EXPECT_EQ(textOf(hint), "The moons were hit too often. Spare them!");

    play(1, 1);
    setup().OnlevelFailedCalled();
    runGame(2.0);
    ASSERT_TRUE(failedOpen());
    EXPECT_EQ(textOf(hint), "The planet survived. Try again!");
}

// The level's music and the result panels' clips sound through the sound switch: with sound off the
// level is silent.
TEST_F(ResultPanels, LevelMusicAndResultClipsFollowTheSoundSwitch) {
    auto& backend =
        static_cast<engine::SilentAudioBackend&>(s().world().system<engine::AudioSystem>()->backend());
    auto played = [&](const std::string& id) {
        int n = 0;
        for (const auto& p : backend.plays())
            n += p.clipId == id ? 1 : 0;
        return n;
    };
    for (bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        const int music = played("GamePlayClip"), wins = played("LevelSuccessClip"),
                  losses = played("LevelFailedClip");
        SoundManager::Instance()->setEnableSounds(sound);
        play(1, 1);
        EXPECT_EQ(played("GamePlayClip") - music, sound ? 1 : 0);
        completeWith(30.0f);
        EXPECT_EQ(played("LevelSuccessClip") - wins, sound ? 1 : 0);
        play(1, 1);
        ui().OnLevelFailedPannelShow();
        runGame(0.5);
        EXPECT_EQ(played("LevelFailedClip") - losses, sound ? 1 : 0);
    }
}

} // namespace
} // namespace crater::testing
