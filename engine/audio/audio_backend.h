#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

// One playing instance of a clip. A source keeps one main voice and may start any number of one-shot
// voices on top; each is independent.
using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

// What audio sources talk to. Unknown or finished voice ids are ignored by every call.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // volume 0..1; startSeconds is clamped into the clip. Returns kNoVoice (and logs) when it cannot play.
    virtual VoiceId play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop,
                         float startSeconds) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void setLoop(VoiceId voice, bool loop) = 0;
    // False when paused, stopped or a one-shot has ended. pauseAll does not change it: a backgrounded
    // app must not think its music stopped.
    virtual bool isPlaying(VoiceId voice) const = 0;
    virtual float position(VoiceId voice) const = 0;  // seconds into the clip
    virtual void update(double realDeltaSeconds) = 0; // once a frame
    virtual void pauseAll(bool paused) = 0;           // app backgrounded / foregrounded
};

// Headless runs and tests: follows what plays from each clip's length, advanced by update().
std::unique_ptr<AudioBackend> makeSilentAudioBackend();
// The sound device through SDL2_mixer; nullptr and a reason in error when no device opens.
std::unique_ptr<AudioBackend> makeMixerAudioBackend(std::string& error);

} // namespace engine
