/*
 * Tests SoundManager, which is created by the first request through Singleton and reads the stored
 * sound setting at that moment. The tests change switches and volumes, play clips, and check both
 * the voices heard and the enabled state of the two sources, because a source can be enabled and
 * still stay silent. The later tests carry the setting through prefs.json into a second world and
 * check that a destroyed service does not come back.
 */
#include "game/audio/sound_manager.h"
#include "tests/game/audio/audio_fixture.h"

#include <fstream>
#include <sstream>

namespace crater {
namespace {

using Strings = std::vector<std::string>;

struct SoundManagerTest : testing::AudioWorld {
    SoundManager* sound = nullptr;
    // The order matters: start stores the setting, and only then does the request create the
    // service that reads it. A failed assertion here ends this helper, not the test that called
    // it.
    void startWith(const std::optional<std::string>& setting = std::nullopt) {
        start(setting);
        sound = Singleton<SoundManager>::Instance();
        ASSERT_NE(sound, nullptr);
    }
};

struct SwitchCase {
    std::optional<std::string> stored;
    bool on;
    bool error;
};

TEST_F(SoundManagerTest, TheStoredSwitchIsReadOnCreation) {
    // Letter case and surrounding white space are ignored, so " false " and "TRUE\t" both count.
    // Any other stored text, even "0" or "no", leaves sounds on and logs an error, while an absent
    // setting leaves them on without one. The last entry passes its length of 5 to keep the
    // trailing zero character, which is not treated as white space.
    const std::vector<SwitchCase> cases{
        {std::nullopt, true, false}, {"True", true, false},   {"False", false, false},
        {" false ", false, false},   {"TRUE\t", true, false}, {"fAlSe", false, false},
        {"maybe", true, true},       {"", true, true},        {"1", true, true},
        {"0", true, true},           {"no", true, true},      {std::string("True\0", 5), true, true},
    };
    for (const auto& c : cases) {
        startWith(c.stored);
        std::string what = c.stored ? "'" + *c.stored + "'" : "absent";
        EXPECT_EQ(sound->EnableSounds(), c.on) << what;
        EXPECT_EQ(log.containsPrefix("SoundManager: the stored sound setting"), c.error) << what;
        ASSERT_NE(sound->effectsSource(), nullptr);
        ASSERT_NE(sound->musicSource(), nullptr);
        // The stored switch does not touch the sources: both are enabled even when "False" was
        // read.
        EXPECT_TRUE(sound->effectsSource()->enabled()) << what;
        EXPECT_TRUE(sound->musicSource()->enabled()) << what;
        EXPECT_EQ(sound->object().name(), "(singleton) SoundManager");
        // The world has to go so that the next round creates a service that reads its own setting.
        // The log is cleared so that an error from one case is not found in the next.
        world.reset();
        log.clear();
    }
}

TEST_F(SoundManagerTest, WithFalseStoredOnlyTheLoopingEffectPlays) {
    startWith("False");
    sound->PlayEffect(clip("click"));
    sound->PlayBackgroundMusic(clip("music"));
    sound->PlayVocal(clip("voice"));
    EXPECT_TRUE(heard().empty());
    // A looping effect gets past the stored switch that held back the three calls above.
    sound->PlayEffect(clip("laser"), true);
    EXPECT_EQ(heard(), Strings{"laser"});
    sound->StopEffect(nullptr);
    EXPECT_TRUE(heard().empty());
}

TEST_F(SoundManagerTest, MusicOffSilencesEffectsTooThoughTheirSourceStaysOn) {
    startWith();
    sound->setMusicEnabled(false);
    sound->PlayEffect(clip("click"));
    EXPECT_TRUE(heard().empty());
    EXPECT_TRUE(sound->effectsSource()->enabled());
    EXPECT_FALSE(sound->musicSource()->enabled());
}

TEST_F(SoundManagerTest, EffectsOffSilencesMusicAndMusicOnLeavesEffectsDisabled) {
    startWith();
    sound->setEffectsEnabled(false);
    sound->PlayBackgroundMusic(clip("music"));
    EXPECT_TRUE(heard().empty());
    EXPECT_FALSE(sound->effectsSource()->enabled());
    // Turning music on sets both flags again but enables only the music source. EffectsEnabled()
    // is then true while the effects source stays disabled from the earlier call.
    sound->setMusicEnabled(true);
    EXPECT_TRUE(sound->MusicEnabled());
    EXPECT_TRUE(sound->EffectsEnabled());
    EXPECT_FALSE(sound->effectsSource()->enabled());
    sound->PlayBackgroundMusic(clip("music"));
    EXPECT_EQ(heard(), Strings{"music"});
}

TEST_F(SoundManagerTest, EffectsOverlapAndMusicRestartsFromItsStart) {
    startWith();
    auto music = clip("music", 10.0f);
    sound->PlayBackgroundMusic(music);
    run(1.0);
    EXPECT_NEAR(sound->musicSource()->time(), 1.0f, 0.05f);
    // Even the same clip object starts over at 0, where AudioManager would let it go on.
    sound->PlayBackgroundMusic(music);
    EXPECT_EQ(sound->musicSource()->time(), 0.0f);
    EXPECT_TRUE(sound->musicSource()->loop);
    sound->PlayEffect(clip("click"));
    sound->PlayEffect(clip("click"));
    EXPECT_EQ(heard(), (Strings{"music", "click", "click"}));
    EXPECT_TRUE(sound->IsEffectsPlaying());
}

TEST_F(SoundManagerTest, VocalReplacesWhatTheEffectsSourcePlays) {
    startWith();
    sound->PlayEffect(clip("click"));
    sound->PlayEffect(clip("laser"), true);
    // The vocal ends both the single click and the looping laser before it is heard.
    sound->PlayVocal(clip("voice"));
    EXPECT_EQ(heard(), Strings{"voice"});
}

TEST_F(SoundManagerTest, VolumesAreStoredRaisedToZeroAndGivenCappedAtOne) {
    startWith();
    // Two values are kept: the stored one has only a lower limit, the source's also an upper one.
    // So 1.5 is stored as 1.5 and played at 1.0, while -2.0 becomes 0.0 in both.
    sound->setEffectsVolume(1.5f);
    EXPECT_EQ(sound->storedEffectsVolume(), 1.5f);
    EXPECT_EQ(sound->effectsSource()->volume, 1.0f);
    sound->setEffectsVolume(-2.0f);
    EXPECT_EQ(sound->storedEffectsVolume(), 0.0f);
    EXPECT_EQ(sound->effectsSource()->volume, 0.0f);
    sound->setMusicVolume(0.3f);
    EXPECT_EQ(sound->storedMusicVolume(), 0.3f);
    EXPECT_EQ(sound->musicSource()->volume, 0.3f);
}

TEST_F(SoundManagerTest, PlayWithoutADefaultClipWarns) {
    startWith();
    sound->Play();
    EXPECT_TRUE(log.contains("Default Audio Clip is required for SoundManager "));
    EXPECT_TRUE(heard().empty());
    sound->setDefaultBGClip(clip("theme"));
    sound->Play();
    EXPECT_EQ(heard(), Strings{"theme"});
}

TEST_F(SoundManagerTest, PersistSettingWritesTheSwitchToTheStoreFile) {
    startWith();
    // Pause disables both sources and also turns off the switch that PersistSetting writes, hence
    // "False" in the file.
    sound->Pause();
    EXPECT_FALSE(sound->effectsSource()->enabled());
    EXPECT_FALSE(sound->musicSource()->enabled());
    sound->PersistSetting();
    // The file is read while the world is still alive, so PersistSetting itself has to write it
    // out, not the shutdown.
    std::ifstream in(dataDir / "prefs.json");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"sounds_settings_key\":\"False\""), std::string::npos) << text.str();
    world.reset();
    // The data folder is unchanged, so the new world opens the file just written; no setting is
    // passed in that would replace it.
    startWith();
    EXPECT_FALSE(sound->EnableSounds());
    sound->Resume();
    EXPECT_TRUE(sound->effectsSource()->enabled());
}

TEST_F(SoundManagerTest, OnceDestroyedTheServiceIsGoneForTheRun) {
    startWith();
    sound->object().destroy();
    // The destroy needs a frame to finish. From then on a request returns null and logs instead of
    // creating a new service.
    run(kFrame);
    EXPECT_EQ(Singleton<SoundManager>::Instance(), nullptr);
    EXPECT_TRUE(log.containsPrefix("[Singleton] Instance 'SoundManager' already destroyed"));
}

} // namespace
} // namespace crater
