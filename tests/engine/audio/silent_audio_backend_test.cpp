/*
 * Pins down how the silent backend keeps time: nothing is heard, and voices move only when
 * update() is given seconds. Tests start voices, advance the clock by hand and compare positions,
 * the live voice list and the play log. A voice leaves the live list when it ends or is stopped,
 * whereas its entry in the log stays. The same timing rules hold behind the plain interface that
 * the factory returns.
 */
#include "engine/audio/silent_audio_backend.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// One second of silence at a low rate keeps the fixture cheap; only the length matters here.
std::shared_ptr<AudioClip> clipOf(const std::string& id, float seconds) {
    constexpr int kRate = 8000;
    return std::make_shared<AudioClip>(
        id, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * kRate)), kRate, 1);
}

// Every test gets a fresh backend, so its clock starts at 0 and its lists are empty.
class SilentBackendTest : public ::testing::Test {
  protected:
    SilentAudioBackend audio;
    std::shared_ptr<AudioClip> second = clipOf("second", 1.0f);
};

TEST_F(SilentBackendTest, OneShotPlaysForTheClipLengthThenEnds) {
    const VoiceId v = audio.play(second, 1.0f, false, 0.0f);
    ASSERT_NE(v, kNoVoice);
    audio.update(0.6);
    EXPECT_TRUE(audio.isPlaying(v));
    EXPECT_NEAR(audio.position(v), 0.6f, 1e-5);
    audio.update(0.5);
    EXPECT_FALSE(audio.isPlaying(v));
    // Once ended, a voice reads 0 just like an unknown id, so position alone cannot tell the start
    // from the end.
    EXPECT_EQ(audio.position(v), 0.0f);
    EXPECT_TRUE(audio.voices().empty());
}

TEST_F(SilentBackendTest, OneShotEndsExactlyAtItsEnd) {
    const VoiceId v = audio.play(second, 1.0f, false, 0.75f);
    // 0.75 + 0.25 is exactly 1.0 in binary, so this proves that reaching the end counts as ended.
    audio.update(0.25);
    EXPECT_FALSE(audio.isPlaying(v));
}

TEST_F(SilentBackendTest, LoopWrapsAroundAndKeepsPlaying) {
    const VoiceId v = audio.play(second, 1.0f, true, 0.0f);
    audio.update(1.25);
    EXPECT_TRUE(audio.isPlaying(v));
    EXPECT_NEAR(audio.position(v), 0.25f, 1e-5);
    // A hundred steps of 0.1 s make ten whole rounds and should return to 0.25. As 0.1 has no
    // exact binary form, errors add up, hence the wider tolerance below.
    for (int i = 0; i < 100; ++i)
        audio.update(0.1);
    EXPECT_NEAR(audio.position(v), 0.25f, 1e-3);
}

TEST_F(SilentBackendTest, StartOffsetIsClampedIntoTheClip) {
    struct Case {
        float start;
        float expected;
    };
    // A start below zero becomes 0 and one past the end becomes the clip length, 1.0. Even that
    // voice still exists until the next update.
    for (const Case c : {Case{0.4f, 0.4f}, Case{-2.0f, 0.0f}, Case{5.0f, 1.0f}}) {
        const VoiceId v = audio.play(second, 1.0f, false, c.start);
        EXPECT_NEAR(audio.position(v), c.expected, 1e-5) << c.start;
    }
}

TEST_F(SilentBackendTest, PauseKeepsPositionAndResumeContinues) {
    const VoiceId v = audio.play(second, 1.0f, false, 0.0f);
    audio.update(0.3);
    audio.pause(v);
    audio.update(5.0);
    EXPECT_FALSE(audio.isPlaying(v));
    EXPECT_NEAR(audio.position(v), 0.3f, 1e-5);
    // A paused voice stays in the live list although isPlaying() is false.
    ASSERT_EQ(audio.voices().size(), 1u);
    EXPECT_TRUE(audio.voices()[0].paused);

    audio.resume(v);
    EXPECT_TRUE(audio.isPlaying(v));
    // Continues from 0.3 to 0.9; the further 0.2 s then passes the end at 1.0.
    audio.update(0.6);
    EXPECT_TRUE(audio.isPlaying(v));
    audio.update(0.2);
    EXPECT_FALSE(audio.isPlaying(v));
}

TEST_F(SilentBackendTest, StopEndsOnlyThatVoice) {
    const VoiceId main = audio.play(second, 1.0f, true, 0.0f);
    const VoiceId shot = audio.play(second, 1.0f, false, 0.0f);
    audio.stop(main);
    EXPECT_FALSE(audio.isPlaying(main));
    EXPECT_TRUE(audio.isPlaying(shot));
    audio.update(0.5);
    // The stopped voice must not gather time during the update.
    EXPECT_EQ(audio.position(main), 0.0f);
    ASSERT_EQ(audio.voices().size(), 1u);
    EXPECT_EQ(audio.voices()[0].id, shot);
}

TEST_F(SilentBackendTest, MainVoiceAndOneShotsOfTheSameClipAreIndependent) {
    const VoiceId main = audio.play(second, 0.5f, true, 0.0f);
    // Puts the main voice half a clip ahead, so a mix-up between voices of the same clip would
    // show in the positions.
    audio.update(0.5);
    const VoiceId a = audio.play(second, 1.0f, false, 0.0f);
    const VoiceId b = audio.play(second, 1.0f, false, 0.0f);
    EXPECT_NE(a, b);
    EXPECT_NE(a, main);
    audio.update(0.7);
    // 0.5 + 0.7 = 1.2 wraps to 0.2, while the one-shots started later stand at 0.7.
    EXPECT_NEAR(audio.position(main), 0.2f, 1e-5);
    EXPECT_NEAR(audio.position(a), 0.7f, 1e-5);
    audio.update(0.4);
    EXPECT_TRUE(audio.isPlaying(main));
    EXPECT_FALSE(audio.isPlaying(a));
    EXPECT_FALSE(audio.isPlaying(b));
}

TEST_F(SilentBackendTest, ChangingLoopMidwayDecidesHowTheVoiceEnds) {
    const VoiceId looping = audio.play(second, 1.0f, true, 0.0f);
    const VoiceId oneShot = audio.play(second, 1.0f, false, 0.0f);
    // The looping voice wraps to 0.5 and the one-shot is over.
    audio.update(1.5);
    audio.setLoop(looping, false);
    audio.setLoop(oneShot, true); // already over: ignored
    // Without looping the first voice goes on from 0.5 to 0.9, and the following 0.2 s ends it.
    audio.update(0.4);
    EXPECT_TRUE(audio.isPlaying(looping));
    EXPECT_FALSE(audio.isPlaying(oneShot));
    audio.update(0.2);
    EXPECT_FALSE(audio.isPlaying(looping));

    const VoiceId extended = audio.play(second, 1.0f, false, 0.0f);
    audio.update(0.9);
    audio.setLoop(extended, true);
    // 0.9 + 0.3 = 1.2: the voice would have ended here, but looping was switched on in time and it
    // wraps to 0.2.
    audio.update(0.3);
    EXPECT_TRUE(audio.isPlaying(extended));
    EXPECT_NEAR(audio.position(extended), 0.2f, 1e-5);
}

TEST_F(SilentBackendTest, PauseAllFreezesEveryVoiceWithoutStoppingThem) {
    const VoiceId music = audio.play(second, 1.0f, true, 0.0f);
    const VoiceId shot = audio.play(second, 1.0f, false, 0.0f);
    audio.update(0.2);
    audio.pauseAll(true);
    audio.update(3.0);
    EXPECT_TRUE(audio.allPaused());
    // The global pause does not count as pausing a voice, so both still report playing.
    EXPECT_TRUE(audio.isPlaying(music));
    EXPECT_TRUE(audio.isPlaying(shot));
    EXPECT_NEAR(audio.position(shot), 0.2f, 1e-5);
    audio.pauseAll(false);
    // The one-shot resumes at 0.2 and passes its end at 1.1.
    audio.update(0.9);
    EXPECT_TRUE(audio.isPlaying(music));
    EXPECT_FALSE(audio.isPlaying(shot));
    // The backend's clock also counts the paused time: 0.2 + 3.0 + 0.9 = 4.1.
    EXPECT_DOUBLE_EQ(audio.time(), 4.1);
}

TEST_F(SilentBackendTest, VolumesAreClampedToTheAudibleRange) {
    // Volume is clamped on both routes: 1.7 becomes 1.0 when starting a voice, and -1.0 becomes
    // 0.0 through setVolume().
    const VoiceId loud = audio.play(second, 1.7f, false, 0.0f);
    const VoiceId quiet = audio.play(second, 0.5f, false, 0.0f);
    audio.setVolume(quiet, -1.0f);
    const auto voices = audio.voices();
    // Voices come in the order they were started; the size must hold before they are indexed.
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].id, loud);
    EXPECT_EQ(voices[0].volume, 1.0f);
    EXPECT_EQ(voices[1].volume, 0.0f);
}

TEST_F(SilentBackendTest, EveryPlayIsLoggedWithItsTime) {
    audio.play(second, 0.8f, true, 0.0f);
    audio.update(2.5);
    const VoiceId shot = audio.play(clipOf("bang", 0.2f), 1.0f, false, 0.1f);
    // By now the 0.2 s clip is long over, yet its record has to remain.
    audio.update(1.0);
    ASSERT_EQ(audio.plays().size(), 2u);
    const SilentPlayRecord& r = audio.plays()[1];
    EXPECT_EQ(r.id, shot);
    EXPECT_EQ(r.clipId, "bang");
    EXPECT_FALSE(r.loop);
    EXPECT_FLOAT_EQ(r.startSeconds, 0.1f);
    // The log holds the clock at the moment of the play, not the current 3.5.
    EXPECT_DOUBLE_EQ(r.time, 2.5);
    EXPECT_EQ(audio.plays()[0].clipId, "second");
    EXPECT_TRUE(audio.plays()[0].loop);
}

TEST_F(SilentBackendTest, MissingClipAndUnknownVoicesAreHarmless) {
    LogCapture log;
    EXPECT_EQ(audio.play(nullptr, 1.0f, false, 0.0f), kNoVoice);
    EXPECT_TRUE(log.contains("Audio: play without a clip"));
    // A refused play leaves no record.
    EXPECT_TRUE(audio.plays().empty());
    // No voice has been started here, so 42 is as unknown as kNoVoice, and each call must simply
    // do nothing.
    for (VoiceId id : {kNoVoice, VoiceId{42}}) {
        audio.stop(id);
        audio.pause(id);
        audio.resume(id);
        audio.setVolume(id, 0.3f);
        audio.setLoop(id, true);
        EXPECT_FALSE(audio.isPlaying(id));
        EXPECT_EQ(audio.position(id), 0.0f);
    }
}

// Repeats the basic timing through the factory: a 0.5 s clip still plays at 0.4 and is over at
// 0.6.
TEST(SilentBackendFactory, GivesAWorkingBackendBehindTheInterface) {
    auto audio = makeSilentAudioBackend();
    auto clip = clipOf("x", 0.5f);
    const VoiceId v = audio->play(clip, 1.0f, false, 0.0f);
    audio->update(0.4);
    EXPECT_TRUE(audio->isPlaying(v));
    audio->update(0.2);
    EXPECT_FALSE(audio->isPlaying(v));
}

} // namespace
} // namespace engine
