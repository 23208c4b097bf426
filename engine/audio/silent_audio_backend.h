#pragma once

#include <deque>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/voice_timeline.h"

namespace engine {

// A live voice as a listener would hear it.
struct SilentVoiceState {
    VoiceId id = kNoVoice;
    std::string clipId;
    float volume = 0;
    bool loop = false;
    float position = 0;
    bool paused = false;
};

// One play() call, kept for tests to check what was asked for and when.
struct SilentPlayRecord {
    VoiceId id = kNoVoice;
    std::string_view clipId; // held by the backend for as long as it lives
    float volume = 0;
    bool loop = false;
    float startSeconds = 0;
    double time = 0; // backend time of the call
};

class SilentAudioBackend final : public AudioBackend {
  public:
    SilentAudioBackend();

    VoiceId play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop,
                 float startSeconds) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void setLoop(VoiceId voice, bool loop) override;
    bool isPlaying(VoiceId voice) const override;
    float position(VoiceId voice) const override;
    void update(double realDeltaSeconds) override;
    void pauseAll(bool paused) override;

    std::vector<SilentVoiceState> voices() const; // live voices (paused ones too), oldest first
    const std::vector<SilentPlayRecord>& plays() const { return plays_; }
    bool allPaused() const { return allPaused_; }
    double time() const { return time_; } // real seconds passed to update()

  private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        float volume;
        VoiceTimeline timeline;
    };

    std::vector<std::pair<VoiceId, Voice>>::const_iterator at(VoiceId voice) const;
    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;
    std::string_view keptClipId(const std::string& id);

    // By id, oldest first: a list keeps its room from voice to voice, where a map takes memory for each.
    std::vector<std::pair<VoiceId, Voice>> voices_;
    std::vector<SilentPlayRecord> plays_;
    // Each clip id once, where records point: a play of a known clip takes no memory. A deque, so
    // adding one leaves the others where they are.
    std::deque<std::string> clipIds_;
    VoiceId nextId_ = 1;
    bool allPaused_ = false;
    double time_ = 0;
};

} // namespace engine
