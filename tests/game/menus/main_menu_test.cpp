/*
 * Drives the main menu scene by tapping buttons or calling its handlers, runs the clock, and
 * checks what is left in the game record, the log, the opened addresses and the scene objects. The
 * MainMenu fixture loads the scene before a test body starts, so a test that needs other state at
 * the menu's start sets it and loads the scene again. Panel tests read scales and active flags at
 * chosen moments of an animation, which makes the run times part of what they check. SwitchFaces
 * does not open the menu in its set-up, because a stored setting has to be in place before the
 * screen opens.
 */
#include "engine/core/world.h"
#include "engine/prefs/preference_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/menus/about_panel_handler.h"
#include "game/menus/change_name_handler.h"
#include "game/menus/info_pannel_handler.h"
#include "game/menus/main_menu_handler.h"
#include "game/menus/setting_panel_handler.h"
#include "game/menus/tutorial_pannel_handler.h"
#include "tests/game/menus/game_flow.h"

#include <gtest/gtest.h>

namespace crater::testing {
namespace {

class MainMenu : public GameFlow {
  protected:
    void SetUp() override {
        GameFlow::SetUp();
        goTo("MainMenu");
    }
    // Looks the handler up on every call, so after the scene is loaded again a test gets the new
    // scene's handler and not a reference into the old one. The menu object must exist when this
    // is called, since the result is dereferenced unchecked.
    MainMenuHandler& menu() { return *at("MainMenu").getComponent<MainMenuHandler>(); }
    GameData& record() { return *GameManager::Instance->GData; }
    // Gives the empty text when the image has no toggled sprite, which lets a test compare the
    // no-sprite case like any other id.
    std::string toggledSpriteOf(const std::string& path) {
        const auto& sprite = at(path).getComponent<engine::Image>()->toggledSprite();
        return sprite ? sprite->id : std::string();
    }
};

TEST_F(MainMenu, StartSelectsModeOneAndTakesTheStoreAddressesOfTheRecord) {
    // Back from the enemies mode with the cursor locked: the menu's start, not the splash, sets both.
    GameManager::Instance->SelectedMode = 2;
    // Mode 2 and the locked cursor both differ from what is expected below, so the checks can pass
    // only if loading the menu a second time changes them.
    engine::Device::setCursorLock(true);
    goTo("MainMenu");
    // The record's address is optional; an unset one is expected to reach the menu as an empty
    // text.
    EXPECT_EQ(menu().RateUs, record().RateUs.value_or(""));
    EXPECT_EQ(menu().MoreApp, record().MoreGames.value_or(""));
    EXPECT_EQ(GameManager::Instance->SelectedMode, 1);
    EXPECT_FALSE(engine::Device::cursorLocked());
}

TEST_F(MainMenu, RateUsUsesTheAddressOfTheStartEvenWhenTheRecordChangesLater) {
    // Copied before the next line overwrites the record, because this older address is the one the
    // button has to open.
    const std::string atStart = *record().RateUs;
    record().RateUs = "https://example.org/later";
    ASSERT_TRUE(s().tap("RateUsButton"));
    ASSERT_TRUE(s().tap("MoreGamesButton"));
    ASSERT_TRUE(s().tap("PrivacyButton"));
    // The list keeps the order of the taps: the address copied above, then the record's unchanged
    // one for more games, then the fixed privacy page.
    EXPECT_EQ(opened, (std::vector<std::string>{atStart, *record().MoreGames,
                                                "https://www.cratergames.com/privacy"}));
}

TEST_F(MainMenu, PlayGoesToLevelSelectionEvenWithTheMenuAdOnAndNoAdReady) {
    record().MenuAd = true;
    ASSERT_TRUE(s().tap("PlayButton"));
    s().frame();
    EXPECT_EQ(currentScene(), "LevelSelection");
    // A time scale of 1 shows that the way through the menu ad does not leave the game paused or
    // slowed.
    EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f);
}

TEST_F(MainMenu, SwitchesFlipShowTheirStateAndHandItOn) {
    ASSERT_TRUE(s().tap("SettingsButton"));
    // Long enough for the switches to be at full size; the panel test further down finds them
    // there after 1.47 s.
    s().run(1.5);
    ASSERT_TRUE(s().tap("Sound"));
    EXPECT_TRUE(s().log().contains("Effects StatusFalse"));
    EXPECT_EQ(toggledSpriteOf("Canvas/SettingPannel/Box/Sound"), "icon-sound-off");
    EXPECT_FALSE(SoundManager::Instance()->EffectsEnabled());

    // Vibration is pressed twice to see it go off and come back on, with the log and the manager's
    // flag following both times.
    ASSERT_TRUE(s().tap("Vibration"));
    EXPECT_TRUE(s().log().contains("Vibration StatusFalse"));
    EXPECT_FALSE(GameManager::Instance->Vibration);
    EXPECT_EQ(toggledSpriteOf("Canvas/SettingPannel/Box/Vibration"), "icon-vibration-off");
    ASSERT_TRUE(s().tap("Vibration"));
    EXPECT_TRUE(s().log().contains("Vibration StatusTrue"));
    EXPECT_TRUE(GameManager::Instance->Vibration);
}

// With neither sprite to show, the press stops before the log line and before the sound manager,
// so MusicEnabled() stays true and the image has no toggled sprite.
TEST_F(MainMenu, ASwitchWithoutSpritesFlipsButHandsNothingOn) {
    menu().MusicButtonEnable.reset();
    menu().MusicButtonDisable.reset();
    menu().MusicEnable();
    EXPECT_FALSE(s().log().containsPrefix("Music Status"));
    EXPECT_TRUE(SoundManager::Instance()->MusicEnabled());
    EXPECT_EQ(toggledSpriteOf("Canvas/SettingPannel/Box/Music"), "");
}

// The first press leaves the manager's flag off, and that flag outlives the scene change. A menu
// that took its next state from the flag would log StatusTrue on the second press; the expected
// StatusFalse shows that a newly loaded menu counts from on again.
TEST_F(MainMenu, TheFirstPressAfterComingBackAlwaysSwitchesOff) {
    menu().VibrationEnable();
    goTo("LevelSelection");
    goTo("MainMenu");
    menu().VibrationEnable();
    EXPECT_EQ(s().log().texts().back(), "Vibration StatusFalse");
    EXPECT_FALSE(GameManager::Instance->Vibration);
}

// Two settings presses and one share press make three requests: the second settings press counts
// although the panel has already been asked to open.
TEST_F(MainMenu, EverySettingsOrSharePressAsksForANewBigBanner) {
    record().BannerAd = true;
    menu().SettingsButtonClick();
    menu().SettingsButtonClick();
    menu().ShareButtonClick();
    EXPECT_EQ(s().log().count("big Banner"), 3);
}

TEST_F(MainMenu, SettingsPanelOpensAndClosesThroughItsControllerAndTheMenu) {
    ASSERT_TRUE(s().tap("SettingsButton"));
    // At 0.37 s the box has reached full size while the back button is still short of its final
    // 0.8, which pins down the order of the opening: box first, back button later.
    s().run(0.02 + 0.25 + 0.1);
    EXPECT_FLOAT_EQ(scaleOf("Canvas/SettingPannel/Box"), 1.0f);
    EXPECT_LT(scaleOf("Canvas/SettingPannel/Box/BackButton"), 0.8f);
    s().run(1.1);
    EXPECT_FLOAT_EQ(scaleOf("Canvas/SettingPannel/Box/Sound"), 1.0f);
    EXPECT_FLOAT_EQ(scaleOf("Canvas/SettingPannel/Box/BackButton"), 0.8f);

    // The full path is needed to name the button, because the share panel has a BackButton of its
    // own.
    ASSERT_TRUE(s().tap("Canvas/SettingPannel/Box/BackButton"));
    // After 1.1 s the switches have shrunk to nothing but the panel is still active, and by 1.5 s
    // it is off. The panel has to outlast the shrinking of its children, as switching it off
    // earlier would cut the animation short.
    s().run(1.1);
    EXPECT_FLOAT_EQ(scaleOf("Canvas/SettingPannel/Box/Sound"), 0.0f);
    EXPECT_TRUE(active("Canvas/SettingPannel"));
    s().run(0.4);
    EXPECT_FALSE(active("Canvas/SettingPannel"));
}

TEST_F(MainMenu, TheSettingsPanelFinishesOpeningWhenTheMenuObjectGoesMidway) {
    ASSERT_TRUE(s().tap("SettingsButton"));
    // Removes the menu object while the panel is still opening. If the opening ran as a sequence
    // of the menu object, it would end here and the box and back button would stop short of 1.0
    // and 0.8.
    at("MainMenu").destroy();
    s().run(1.5);
    EXPECT_FLOAT_EQ(scaleOf("Canvas/SettingPannel/Box"), 1.0f);
    EXPECT_FLOAT_EQ(scaleOf("Canvas/SettingPannel/Box/BackButton"), 0.8f);
}

TEST_F(MainMenu, AboutPanelOpensBehindShareAndCloses) {
    ASSERT_TRUE(s().tap("ShareButton"));
    s().run(0.9);
    EXPECT_FLOAT_EQ(scaleOf("Canvas/SharePannel/Box/Logo"), 1.0f);
    EXPECT_FLOAT_EQ(scaleOf("Canvas/SharePannel/Box/BackButton"), 0.8f);
    ASSERT_TRUE(s().tap("Canvas/SharePannel/Box/BackButton"));
    s().run(0.9);
    EXPECT_FALSE(active("Canvas/SharePannel"));
}

TEST_F(MainMenu, InformationPanelFillsItsButtonsThenShowsBackAndEmptiesThemOnClose) {
    ASSERT_TRUE(s().tap("InfoButton"));
    s().run(0.3);
    // The back button stays hidden while the link buttons fill; it is there to be tapped once 1.2
    // s have passed.
    EXPECT_FALSE(active("Canvas/InfoPannel/SharePanel/BackBtn"));
    s().run(0.9);
    EXPECT_FLOAT_EQ(scaleOf("Canvas/InfoPannel/SharePanel/CompanyLogo"), 1.3f);
    for (const char* b : {"FaceBookBtn", "YoutubeBtn", "TwitterBtn"})
        EXPECT_FLOAT_EQ(
            at(std::string("Canvas/InfoPannel/SharePanel/") + b).getComponent<engine::Image>()->fillAmount(),
            1.0f)
            << b;
    ASSERT_TRUE(s().tap("BackBtn"));
    s().run(0.8);
    EXPECT_FALSE(active("Canvas/InfoPannel"));
    // The closed panel hides its children anyway, so the button's own flag is read: it has to be
    // off itself, or the next opening would show it too early. The emptied fill below likewise
    // lets the next opening fill from zero.
    EXPECT_FALSE(at("Canvas/InfoPannel/SharePanel/BackBtn").activeOwn());
    EXPECT_FLOAT_EQ(at("Canvas/InfoPannel/SharePanel/TwitterBtn").getComponent<engine::Image>()->fillAmount(),
                    0.0f);
}

TEST_F(MainMenu, ExitAsksFirstAndNoCloses) {
    ASSERT_TRUE(s().tap("ExitButton"));
    s().run(0.6);
    EXPECT_TRUE(active("Canvas/BackGround/ExitPanel/NoBtn"));
    ASSERT_TRUE(s().tap("NoBtn"));
    s().run(0.6);
    EXPECT_FALSE(active("Canvas/BackGround"));
    // The own flag again, since the hidden background would make this button inactive in any case.
    EXPECT_FALSE(at("Canvas/BackGround/ExitPanel/YesBtn").activeOwn());
}

TEST_F(MainMenu, ExitYesQuits) {
    ASSERT_TRUE(s().tap("ExitButton"));
    s().run(0.6);
    ASSERT_TRUE(s().tap("YesBtn"));
    EXPECT_TRUE(engine::Device::quitRequested());
}

TEST_F(MainMenu, LeaderboardOpensAndItsCloseButtonHidesIt) {
    ASSERT_TRUE(s().tap("LeaderboardButton"));
    s().run(0.6);
    EXPECT_FLOAT_EQ(scaleOf("Canvas/LeaderBoardPannel/Box"), 1.0f);
    ASSERT_TRUE(s().tap("Canvas/LeaderBoardPannel/Box/CloseButton"));
    s().run(0.4);
    EXPECT_FALSE(active("Canvas/LeaderBoardPannel"));
}

TEST_F(MainMenu, SettingButtonHideSequenceHidesChildrenLastFirstWithTheButtonOff) {
    engine::Object& settings = at("Canvas/BottomBar/SettingsButton");
    auto* button = settings.getComponent<engine::Button>();
    menu().startSequence(menu().CountDownSettingButtonOFF());
    // The button is off as soon as the sequence starts, before a frame has run, so it cannot be
    // pressed while its children disappear.
    EXPECT_FALSE(button->enabled());
    // The three readings fall after separate steps: at 0.06 s child 1 is hidden, at 0.11 s child 0
    // is too with the button still off, and at 0.16 s the button is back on.
    s().run(0.06);
    EXPECT_FALSE(settings.child(1)->activeOwn());
    EXPECT_TRUE(settings.child(0)->activeOwn());
    s().run(0.05);
    EXPECT_FALSE(settings.child(0)->activeOwn());
    EXPECT_FALSE(button->enabled());
    s().run(0.05);
    EXPECT_TRUE(button->enabled());
}

// Paused game: the settings, about and exit controllers animate on real time; information, name and
// tutorial stand still.
TEST_F(MainMenu, UnscaledPanelsMoveAtTimeScaleZeroAndScaledOnesStandStill) {
    // Set before a panel opens, so an animation that counts game time cannot make even its first
    // step.
    world().time().setTimeScale(0.0f);
    at("Canvas/SettingPannel").getComponent<SettingPanelHandler>()->OpenSettingPanel();
    at("Canvas/SharePannel").getComponent<AboutPanelHandler>()->OpenAboutPanel();
    at("Canvas/InfoPannel").getComponent<InfoPannelHandler>()->InfoPannelOpening();
    ASSERT_TRUE(s().tap("ExitButton"));
    s().run(1.2);
    EXPECT_FLOAT_EQ(scaleOf("Canvas/SettingPannel/Box/BackButton"), 0.8f);
    EXPECT_FLOAT_EQ(scaleOf("Canvas/SharePannel/Box/BackButton"), 0.8f);
    EXPECT_FLOAT_EQ(scaleOf("Canvas/BackGround/ExitPanel"), 1.0f);
    EXPECT_TRUE(at("Canvas/BackGround/ExitPanel/YesBtn").activeOwn());
    EXPECT_FLOAT_EQ(scaleOf("Canvas/InfoPannel/SharePanel/CompanyLogo"), 0.0f);

    // The boxes and panels are put in their open state by hand, because an opening that counts
    // game time could not get them there while the time scale is 0.
    at("Canvas/ChangeNamePannel/Box").setLocalScale(engine::Vec3(1.0f));
    at("Canvas/ChangeNamePannel").setActive(true);
    at("Canvas/ChangeNamePannel").getComponent<ChangeNameHandler>()->CloseNamePannel();
    at("Canvas/TutorialPannel/Box").setLocalScale(engine::Vec3(1.0f));
    at("Canvas/TutorialPannel").setActive(true);
    at("Canvas/TutorialPannel").getComponent<TutorialPannelHandler>()->TutorialCloseBtnClick();
    s().run(1.0);
    // Both boxes keep their full size after a real second of closing, and the tutorial panel is
    // still on because its closing has not reached the end.
    EXPECT_FLOAT_EQ(scaleOf("Canvas/ChangeNamePannel/Box"), 1.0f);
    EXPECT_FLOAT_EQ(scaleOf("Canvas/TutorialPannel/Box"), 1.0f);
    EXPECT_TRUE(active("Canvas/TutorialPannel"));
}

// The switch faces of the menu's settings and of a level's HUD show the real switches when they come
// on screen, for each stored sound setting and vibration switch.
class SwitchFaces : public GameFlow {
  protected:
    std::string faceOf(const std::string& path) {
        const auto& sprite = at(path).getComponent<engine::Image>()->toggledSprite();
        return sprite ? sprite->id : std::string();
    }
};

TEST_F(SwitchFaces, ShowTheStoredSwitchesWhenAScreenOpens) {
    struct Case {
        const char* stored;
        bool vibration;
        const char* sound;
        const char* music;
        const char* vibrationFace;
    };
    // One stored text governs both the sound and the music face, while vibration has its own
    // switch, so the four rows are the combinations of two independent settings.
    for (Case c : {Case{"True", true, "icon-sound-on", "icon-music-on", "icon-vibration-on"},
                   Case{"False", true, "icon-sound-off", "icon-music-off", "icon-vibration-on"},
                   Case{"False", false, "icon-sound-off", "icon-music-off", "icon-vibration-off"},
                   Case{"True", false, "icon-sound-on", "icon-music-on", "icon-vibration-off"}}) {
        SCOPED_TRACE(std::string(c.stored) + (c.vibration ? " vibration on" : " vibration off"));
        start();
        world().system<engine::PreferenceSystem>()->store().setString(SoundManager::SoundsSettingsKey,
                                                                      c.stored);
        // The stored setting and this flag have to be in place before goTo, because the faces are
        // taken from them when the screen opens.
        GameManager::Instance->Vibration = c.vibration;
        goTo("MainMenu");
        ASSERT_TRUE(s().tap("SettingsButton"));
        s().run(1.5);
        EXPECT_EQ(faceOf("Canvas/SettingPannel/Box/Sound"), c.sound);
        EXPECT_EQ(faceOf("Canvas/SettingPannel/Box/Music"), c.music);
        EXPECT_EQ(faceOf("Canvas/SettingPannel/Box/Vibration"), c.vibrationFace);

        // The level's HUD is reached without pressing a switch, so its two faces must come from
        // the same stored setting as the menu's.
        goTo("GamePlay");
        EXPECT_EQ(faceOf("vUi/TopRight/SoundSlot/SoundButton"), c.sound);
        EXPECT_EQ(faceOf("vUi/TopRight/MusicSlot/MusicButton"), c.music);
    }
}

} // namespace
} // namespace crater::testing
