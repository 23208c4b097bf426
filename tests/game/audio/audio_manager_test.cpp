/*
 * Tests how AudioManager plays, pauses and gates one music source and one effects source, and how
 * AudioManager and AudioClipsSource each register an Instance. The manager fixture starts the
 * world and adds a manager before each test; the tests call it and compare heard() with the clip
 * ids they expect. The two switches are static rather than part of a manager, so the end of a
 * world has to set them back. ClipCatalogue is the bare fixture, so its test calls start itself.
 */
#include "engine/ui/image.h"
#include "game/audio/audio_clips_source.h"
#include "game/audio/audio_manager.h"
#include "tests/game/audio/audio_fixture.h"

namespace crater {
namespace {

using Strings = std::vector<std::string>;

struct AudioManagerTest : testing::AudioWorld {
    AudioManager* manager = nullptr;
    void SetUp() override {
        AudioWorld::SetUp();
        start();
        manager = &world->createObject("Audio").addComponent<AudioManager>();
    }
};

TEST_F(AudioManagerTest, MusicToggledOffAndOnResumesWhereItPaused) {
    manager->PlaySingleBg(clip("music", 10.0f), 0.8f, true);
    run(1.0);
    manager->MusicToggling(nullptr);
    EXPECT_FALSE(AudioManager::IsMusicOn);
    EXPECT_TRUE(heard().empty());
    // The second that passes while music is off must not count: after the toggle the source stands
    // near 1.0, not 2.0.
    run(1.0);
    manager->MusicToggling(nullptr);
    EXPECT_EQ(heard(), Strings{"music"});
    EXPECT_NEAR(manager->SoundSource->time(), 1.0f, 0.05f);
    // Asking for the same music again goes on from there too.
    run(0.5);
    // This is a new clip object with the same id. The source is at about 1.5 by now, and a restart
    // would put it back to 0.
    manager->PlaySingleBg(clip("music", 10.0f), 0.8f, true);
    EXPECT_GT(manager->SoundSource->time(), 1.0f);
}

TEST_F(AudioManagerTest, MusicOffOnlyPreparesTheSourceUntilToggledOn) {
    AudioManager::IsMusicOn = false;
    // With music off the source is still built in full, as a child of the manager named after the
    // clip, so the later toggle only has to start it. It loops although the last argument is
    // false.
    manager->PlaySingleBg(clip("theme"), 0.4f, false);
    ASSERT_TRUE(manager->SoundSource);
    EXPECT_TRUE(heard().empty());
    EXPECT_TRUE(manager->SoundSource->loop);
    EXPECT_EQ(manager->SoundSource->volume, 0.4f);
    EXPECT_EQ(manager->SoundSource->object().name(), "theme");
    EXPECT_EQ(manager->SoundSource->object().parent(), &manager->object());
    manager->MusicToggling(nullptr);
    EXPECT_EQ(heard(), Strings{"theme"});
}

TEST_F(AudioManagerTest, AnEffectStillPlayingIsNotRestartedByTheNext) {
    manager->PlaySingleSfx(clip("door", 2.0f), 1.0f);
    run(0.5);
    // The request changes the source's clip to "grab", but the "door" voice goes on from 0.5 s.
    // Only when its 2 s are over does the same request become audible.
    manager->PlaySingleSfx(clip("grab", 2.0f), 0.5f);
    EXPECT_EQ(manager->SfxSource->clip->id(), "grab");
    EXPECT_EQ(heard(), Strings{"door"});
    EXPECT_NEAR(manager->SfxSource->time(), 0.5f, 0.05f);
    run(2.0);
    manager->PlaySingleSfx(clip("grab", 2.0f), 0.5f);
    EXPECT_EQ(heard(), Strings{"grab"});
}

TEST_F(AudioManagerTest, SoundSwitchGatesEffectsOnlyAndFlipsTheButtonPicture) {
    auto on = std::make_shared<engine::Sprite>();
    auto off = std::make_shared<engine::Sprite>();
    manager->SoundBtnEnabledImage = on;
    manager->SoundBtnDisabledImage = off;
    auto& buttonObject = world->createObject("SoundButton");
    auto& image = buttonObject.addComponent<engine::Image>();
    auto& button = buttonObject.addComponent<engine::Button>();

    // The toggle is given the button and changes the picture of the Image on the same object.
    manager->SoundToggling(&button);
    EXPECT_FALSE(AudioManager::IsSoundOn);
    EXPECT_EQ(image.sprite(), off);
    manager->PlaySingleSfx(clip("click"), 1.0f);
    EXPECT_TRUE(heard().empty());
    // The refused effect still leaves a source behind, with its loop flag set.
    EXPECT_TRUE(manager->SfxSource->loop);
    manager->PlaySingleBg(clip("music"), 1.0f, true);
    EXPECT_EQ(heard(), Strings{"music"}); // music has its own switch
    manager->SoundToggling(&button);
    EXPECT_EQ(image.sprite(), on);
}

TEST_F(AudioManagerTest, StopsAndResumes) {
    manager->StopSingle();
    manager->StopSFx();
    manager->StopExtraSFx(nullptr);
    manager->ResumeBgSound(); // nothing made yet: nothing happens
    EXPECT_FALSE(manager->SoundSource);

    manager->PlaySingleBg(clip("music", 10.0f), 1.0f, true);
    manager->PlaySingleSfx(clip("click", 5.0f), 1.0f);
    manager->StopSFx();
    // A stopped source keeps its clip, which is what lets ResumeBgSound bring back the same music.
    manager->StopSingle();
    EXPECT_TRUE(heard().empty());
    AudioManager::IsSoundOn = false;
    manager->ResumeBgSound(); // follows the effects switch
    EXPECT_TRUE(heard().empty());
    AudioManager::IsSoundOn = true;
    manager->ResumeBgSound();
    EXPECT_EQ(heard(), Strings{"music"});
}

TEST_F(AudioManagerTest, PlayOnShotStartsTheSourceOnItsOwnClip) {
    auto& other = world->createObject("Extra").addComponent<engine::AudioSource>();
    other.clip = clip("own");
    // The clip argument goes unused: the source given as the last argument is started with the
    // clip it already has.
    manager->PlayOnShot(clip("ignored"), 0.1f, &other);
    EXPECT_EQ(heard(), Strings{"own"});
    manager->StopExtraSFx(&other);
    EXPECT_TRUE(heard().empty());
}

TEST_F(AudioManagerTest, ASecondManagerGoesAndNeverBecomesTheCatalogue) {
    EXPECT_EQ(AudioManager::Instance.get(), manager);
    // Creating a manager must leave the catalogue's own Instance empty.
    EXPECT_FALSE(AudioClipsSource::Instance);
    auto& second = world->createObject("Audio2");
    second.addComponent<AudioManager>();
    // The second manager destroys its object while it is being added, so the flag is already set
    // without a frame being run.
    EXPECT_TRUE(second.isDestroyed());
    EXPECT_EQ(manager->object().scene(), &world->persistentScene());
}

TEST_F(AudioManagerTest, SwitchesStartOnInEachRun) {
    AudioManager::IsSoundOn = false;
    AudioManager::IsMusicOn = false;
    // Ending the world is enough to turn both switches on again; no new manager is made first.
    world.reset();
    EXPECT_TRUE(AudioManager::IsSoundOn);
    EXPECT_TRUE(AudioManager::IsMusicOn);
}

using ClipCatalogue = testing::AudioWorld;

TEST_F(ClipCatalogue, OnlyACatalogueMadeAfterTheRegisteredOneWentRegisters) {
    start();
    auto& first = world->createObject("First").addComponent<AudioClipsSource>();
    EXPECT_EQ(AudioClipsSource::Instance.get(), &first);
    EXPECT_EQ(first.object().scene(), &world->activeScene());

    auto& second = world->createObject("Second").addComponent<AudioClipsSource>();
    EXPECT_EQ(AudioClipsSource::Instance.get(), &first);
    // The second catalogue does not register, yet its object is the one moved to the persistent
    // scene, while the registered one stays in the active scene.
    EXPECT_EQ(second.object().scene(), &world->persistentScene());

    first.object().destroy();
    // Gives the destroy a frame to finish, so the third catalogue finds the place free.
    run(kFrame);
    auto& third = world->createObject("Third").addComponent<AudioClipsSource>();
    EXPECT_EQ(AudioClipsSource::Instance.get(), &third);
}

} // namespace
} // namespace crater
