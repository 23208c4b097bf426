/*
 * Checks the SDL mixer backend through the AudioBackend interface. Voice positions and endings
 * follow the seconds passed to update(), while the device consumes samples in real time by itself;
 * tests therefore advance time by hand and sleep only where the device itself has to get
 * somewhere. One backend can hold the device at a time, so each has to be destroyed before the
 * next is made. The closing test reads back what the device was given, to check loudness.
 */
#include "engine/audio/audio_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <unistd.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// A quiet tone at a rate other than the device's, so every play goes through conversion.
std::shared_ptr<AudioClip> toneOf(const std::string& id, float seconds) {
    constexpr int kRate = 22050;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The amplitude of 2000 is what the output test at the end measures against.
        samples[i] = static_cast<std::int16_t>(2000 * std::sin(static_cast<double>(i) * 0.1));
    }
    return std::make_shared<AudioClip>(id, std::move(samples), kRate, 1);
}

class MixerBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The final 0 keeps a driver already set in the environment; the dummy one is just the
        // default.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        audio = makeMixerAudioBackend(error);
        // A fatal failure here skips the test body, so no test dereferences a null backend.
        ASSERT_TRUE(audio) << error;
    }

    std::string error;
    std::unique_ptr<AudioBackend> audio;
    std::shared_ptr<AudioClip> second = toneOf("second", 1.0f);
};

TEST_F(MixerBackendTest, PlaysAndStopsAClip) {
    const VoiceId v = audio->play(second, 0.5f, false, 0.0f);
    ASSERT_NE(v, kNoVoice);
    audio->update(0.1);
    EXPECT_TRUE(audio->isPlaying(v));
    EXPECT_NEAR(audio->position(v), 0.1f, 1e-5);
    audio->stop(v);
    EXPECT_FALSE(audio->isPlaying(v));
    // A later update must not bring the stopped voice back.
    audio->update(0.1);
    EXPECT_FALSE(audio->isPlaying(v));
}

TEST_F(MixerBackendTest, OneShotEndsAtItsLengthAndLoopWraps) {
    const VoiceId shot = audio->play(second, 1.0f, false, 0.0f);
    const VoiceId loop = audio->play(second, 1.0f, true, 0.5f);
    audio->update(0.7);
    // The loop started at 0.5, so 0.7 s later it stands at 1.2, which wraps to 0.2.
    EXPECT_NEAR(audio->position(loop), 0.2f, 1e-5);
    audio->update(0.4);
    // The one-shot has now had 1.1 s of its 1.0 s clip.
    EXPECT_FALSE(audio->isPlaying(shot));
    EXPECT_TRUE(audio->isPlaying(loop));
    audio->setLoop(loop, false); // at 0.6: plays out the last 0.4 s
    // From 0.6 this reaches 0.9, still inside the clip; the next 0.2 s passes the end.
    audio->update(0.3);
    EXPECT_TRUE(audio->isPlaying(loop));
    audio->update(0.2);
    EXPECT_FALSE(audio->isPlaying(loop));
}

TEST_F(MixerBackendTest, PauseAndPauseAllKeepPositions) {
    const VoiceId v = audio->play(second, 1.0f, true, 0.0f);
    audio->update(0.25);
    audio->pause(v);
    audio->update(1.0);
    EXPECT_FALSE(audio->isPlaying(v));
    EXPECT_NEAR(audio->position(v), 0.25f, 1e-5);
    audio->resume(v);
    audio->pauseAll(true);
    audio->update(1.0);
    // Pausing everything leaves isPlaying() true, unlike pausing a single voice above.
    EXPECT_TRUE(audio->isPlaying(v));
    EXPECT_NEAR(audio->position(v), 0.25f, 1e-5);
    audio->pauseAll(false);
    audio->update(0.5);
    EXPECT_NEAR(audio->position(v), 0.75f, 1e-5);
}

TEST_F(MixerBackendTest, StoppingAFinishedVoiceLeavesTheNextOneOnItsChannel) {
    const VoiceId blip = audio->play(toneOf("blip", 0.01f), 1.0f, false, 0.0f);
    // Let the device finish the blip on its own, so its channel is free before update() notices.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const VoiceId music = audio->play(second, 1.0f, true, 0.0f);
    // The blip's id is stale by now; stopping it must not halt the music that may have taken over
    // its channel.
    audio->stop(blip);
    audio->update(0.05);
    EXPECT_TRUE(audio->isPlaying(music));
}

TEST_F(MixerBackendTest, RunningOutOfChannelsIsALogLineNotAFailure) {
    LogCapture log;
    std::vector<VoiceId> voices;
    // Looping voices never end by themselves, so channels run out: the 32nd play still succeeds
    // and the 40th is refused.
    for (int i = 0; i < 40; ++i)
        voices.push_back(audio->play(second, 1.0f, true, 0.0f));
    EXPECT_NE(voices[31], kNoVoice);
    EXPECT_EQ(voices.back(), kNoVoice);
    EXPECT_TRUE(log.contains("Audio: no free channel for second"));
    audio->stop(voices[0]);
    // Stopping one voice is enough to make a channel available again.
    EXPECT_NE(audio->play(second, 1.0f, false, 0.0f), kNoVoice);
}

TEST_F(MixerBackendTest, ClipsMayBeDroppedWhileTheirVoicesPlay) {
    auto clip = toneOf("temp", 0.5f);
    const VoiceId v = audio->play(clip, 1.0f, false, 0.25f);
    // Gives up the test's own reference, so from here the samples must be kept alive on the
    // backend's side.
    clip.reset();
    audio->update(0.1);
    EXPECT_TRUE(audio->isPlaying(v));
    // 0.25 + 0.1 + 0.2 = 0.55 s, just past the 0.5 s clip.
    audio->update(0.2);
    EXPECT_FALSE(audio->isPlaying(v));
    audio->update(0.0);
}

TEST_F(MixerBackendTest, OnlyOneDeviceOpensAtATime) {
    // This error string hides the fixture's clip of the same name.
    std::string second;
    EXPECT_FALSE(makeMixerAudioBackend(second));
    EXPECT_EQ(second, "audio device already in use");
    // Destroying the first backend releases the device, so the next attempt can open it.
    audio.reset();
    auto again = makeMixerAudioBackend(second);
    EXPECT_TRUE(again) << second;
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// Plays a tone through SDL's disk driver and returns the loudest sample the device received.
int peakReachingTheDevice(float volume) {
    // The process id keeps test processes running side by side from sharing a file.
    const auto file =
        std::filesystem::temp_directory_path() / ("crater_audio_" + std::to_string(::getpid()) + ".raw");
    // Overwriting is needed here, since earlier fixtures may have left the dummy driver set.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    std::string error;
    auto audio = makeMixerAudioBackend(error);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!audio) {
        ADD_FAILURE() << error;
        // -1 lies outside the accepted range of each caller, so a failed open cannot pass as
        // silence.
        return -1;
    }
    audio->play(toneOf("tone", 1.0f), volume, true, 0.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // The device must be closed before reading, so that the file is complete.
    audio.reset();
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(file);
    int peak = 0;
    // Steps through 16-bit samples; the i + 1 bound leaves out a dangling last byte. Widening to
    // int before abs() also covers -32768, whose magnitude does not fit 16 bits.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::int16_t s = 0;
        std::memcpy(&s, bytes.data() + i, 2);
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

TEST(MixerBackendOutput, TheDeviceHearsTheClipAtItsVolume) {
    EXPECT_NEAR(peakReachingTheDevice(1.0f), 2000, 100);
    // A quarter of the 2000 amplitude is 500; the tolerances leave room for rate conversion.
    EXPECT_NEAR(peakReachingTheDevice(0.25f), 500, 50);
    EXPECT_EQ(peakReachingTheDevice(0.0f), 0);
}

} // namespace
} // namespace engine
