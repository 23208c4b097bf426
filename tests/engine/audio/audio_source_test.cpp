/*
 * Exercises an audio source component from both ends: tests change the source, step the world, and
 * read what reached a silent backend that keeps a list of voices and of plays. The fixture gives
 * the backend to the audio system and holds on to a raw pointer for those reads. Field changes
 * made while a clip plays are checked after a frame has run, whereas play, stop and disabling are
 * checked straight away. The loader tests at the end need no world; they resolve clip ids through
 * an asset store.
 */
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/asset_store.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// At 1000 mono samples per second the sample count gives the length directly: 0.2 s becomes 200
// samples.
std::shared_ptr<AudioClip> toneOf(const std::string& id, float seconds) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(1000 * seconds), 100);
    return std::make_shared<AudioClip>(id, std::move(samples), 1000, 1);
}

struct AudioSourceTest : ::testing::Test {
    World world;
    SilentAudioBackend* backend = nullptr;
    AudioSource* source = nullptr;

    void SetUp() override {
        auto silent = std::make_unique<SilentAudioBackend>();
        // The pointer has to be taken before the move below, which leaves the local unique_ptr
        // null.
        backend = silent.get();
        world.addSystem(std::make_shared<AudioSystem>(std::move(silent)));
        source = &world.createObject("Speaker").addComponent<AudioSource>();
    }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame count, so a quotient of 29.999 still gives 30
        // frames and run(kFrame) gives exactly one.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
            world.step(kFrame);
    }
};

TEST_F(AudioSourceTest, PlayPauseAndResumeKeepThePosition) {
    source->clip = toneOf("music", 10.0f);
    source->play();
    run(1.0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 1.0f, 0.05f);
    source->pause();
    // A full second passes while paused, yet the position must still read 1.0.
    run(1.0);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 1.0f, 0.05f);
    source->play(); // a paused source resumes
    run(0.5);
    EXPECT_NEAR(source->time(), 1.5f, 0.05f);
    source->resume(); // nothing to resume
    source->play();   // a playing source starts again
    // No frame has run since play(), so the restart must show in time() at once.
    EXPECT_NEAR(source->time(), 0.0f, 0.001f);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, AOneShotEndsAndALoopWraps) {
    source->clip = toneOf("tick", 0.5f);
    source->play();
    run(1.0);
    EXPECT_FALSE(source->isPlaying());
    // An ended clip reports position 0, not its length of 0.5.
    EXPECT_EQ(source->time(), 0.0f);
    source->loop = true;
    source->play();
    // 1.25 s over a 0.5 s clip is two whole rounds plus 0.25 s.
    run(1.25);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 0.05f);
}

TEST_F(AudioSourceTest, OneShotsPlayOnTopAndLeaveTheClipAlone) {
    auto music = toneOf("music", 10.0f);
    source->clip = music;
    source->volume = 0.5f;
    source->play();
    source->playOnce(toneOf("click", 0.2f), 0.5f);
    source->playOnce(toneOf("click", 0.2f), 1.0f);
    // One voice for the music and one for each click; the second click does not replace the first.
    EXPECT_EQ(backend->voices().size(), 3u);
    EXPECT_EQ(source->clip, music);
    // Entry 0 is the music, so entry 1 is the first click: its own 0.5 times the source's 0.5
    // gives 0.25.
    EXPECT_FLOAT_EQ(backend->plays()[1].volume, 0.25f);
    run(0.5);
    EXPECT_EQ(backend->voices().size(), 1u);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsAloneCountAsPlaying) {
    source->playOnce(toneOf("click", 0.2f));
    EXPECT_TRUE(source->isPlaying());
    run(0.5);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndLoopChangesReachThePlayingVoice) {
    source->clip = toneOf("music", 10.0f);
    source->play();
    source->volume = 3.0f;
    // The volume was set after play(), so this frame carries it to the voice, where 3.0 arrives
    // clamped to 1.0.
    run(kFrame);
    ASSERT_EQ(backend->voices().size(), 1u);
    EXPECT_FLOAT_EQ(backend->voices()[0].volume, 1.0f);
    source->volume = -1.0f;
    source->loop = true;
    run(kFrame);
    EXPECT_FLOAT_EQ(backend->voices()[0].volume, 0.0f);
    EXPECT_TRUE(backend->voices()[0].loop);
}

TEST_F(AudioSourceTest, ADisabledSourceIsSilent) {
    LogCapture log;
    source->clip = toneOf("music", 10.0f);
    source->play();
    source->playOnce(toneOf("click", 1.0f));
    source->setEnabled(false);
    // Disabling ends the clip and the one-shot immediately, without a frame in between.
    EXPECT_TRUE(backend->voices().empty());
    EXPECT_FALSE(source->isPlaying());
    source->play();
    source->playOnce(toneOf("click", 1.0f));
    EXPECT_TRUE(backend->voices().empty());
    EXPECT_TRUE(log.containsPrefix("Audio: cannot play on the disabled audio source of 'Speaker'"));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    // The source was already enabled in SetUp without a clip, so it has to go off and on again to
    // start with one.
    source->setEnabled(false);
    source->clip = toneOf("music", 10.0f);
    source->setEnabled(true);
    EXPECT_TRUE(source->isPlaying());
    source->playOnStart = false;
    source->setEnabled(false);
    source->setEnabled(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsVoices) {
    source->clip = toneOf("music", 10.0f);
    source->loop = true;
    source->play();
    source->object().destroy();
    // The voices are checked only after a frame has followed destroy().
    run(kFrame);
    EXPECT_TRUE(backend->voices().empty());
}

TEST_F(AudioSourceTest, PlayWithoutAClipPlaysNothing) {
    LogCapture log;
    source->play();
    source->playOnce(nullptr);
    EXPECT_TRUE(backend->plays().empty());
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioClipLoader, LoadsClipsByIdAndFallsBackToSilence) {
    LogCapture log;
    AssetStore assets;
    // The folder stays empty, so a well-formed id fails too.
    auto folder = std::filesystem::temp_directory_path() / "crater-clip-loader-test";
    std::filesystem::create_directories(folder);
    addAudioClipLoader(assets, folder.string());

    auto missing = assets.find<AudioClip>("NoSuchClip");
    ASSERT_NE(missing, nullptr);
    EXPECT_NEAR(missing->length(), 0.5f, 0.001f);
    EXPECT_TRUE(log.containsPrefix("Audio clip 'NoSuchClip' could not be loaded"));

    // get() has no such fallback: path parts, an empty id or a file extension give null and an
    // error text.
    for (const char* bad : {"../prefs", "a/b", "", "x.wav"}) {
        std::string error;
        EXPECT_EQ(assets.get<AudioClip>(bad, error), nullptr) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    std::filesystem::remove_all(folder);
}

TEST(AudioClipLoader, ReadsTheSynthesisedClips) {
    AssetStore assets;
    addAudioClipLoader(assets, CRATER_AUDIO_DIR);
    // Capturing starts after the loader is added, so the empty log covers just the lookup.
    LogCapture log;
    auto clip = assets.find<AudioClip>("GenericButtonClip");
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->frames(), 0u);
    EXPECT_TRUE(log.texts().empty());
}

} // namespace
} // namespace engine
