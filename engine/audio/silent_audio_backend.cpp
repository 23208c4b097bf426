#include "engine/audio/silent_audio_backend.h"

#include <algorithm>
#include <iterator>

#include "engine/core/log.h"

namespace engine {

VoiceId SilentAudioBackend::play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop,
                                 float startSeconds) {
    if (!clip) {
        Log::warning("Audio: play without a clip");
        return kNoVoice;
    }
    const VoiceId id = nextId_++;
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    voices_.emplace(id, Voice{clip, clamped, VoiceTimeline(clip->length(), startSeconds, loop)});
    plays_.push_back({id, clip->id(), clamped, loop, startSeconds, time_});
    return id;
}

void SilentAudioBackend::stop(VoiceId voice) {
    voices_.erase(voice);
}

void SilentAudioBackend::pause(VoiceId voice) {
    if (Voice* v = find(voice)) v->timeline.setPaused(true);
}

void SilentAudioBackend::resume(VoiceId voice) {
    if (Voice* v = find(voice)) v->timeline.setPaused(false);
}

void SilentAudioBackend::setVolume(VoiceId voice, float volume) {
    if (Voice* v = find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void SilentAudioBackend::setLoop(VoiceId voice, bool loop) {
    if (Voice* v = find(voice)) v->timeline.setLoop(loop);
}

bool SilentAudioBackend::isPlaying(VoiceId voice) const {
    const Voice* v = find(voice);
    return v && !v->timeline.paused();
}

float SilentAudioBackend::position(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->timeline.position() : 0.0f;
}

void SilentAudioBackend::update(double realDeltaSeconds) {
    time_ += realDeltaSeconds;
    if (allPaused_) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        it->second.timeline.advance(realDeltaSeconds);
        it = it->second.timeline.ended() ? voices_.erase(it) : std::next(it);
    }
}

void SilentAudioBackend::pauseAll(bool paused) {
    allPaused_ = paused;
}

std::vector<SilentVoiceState> SilentAudioBackend::voices() const {
    std::vector<SilentVoiceState> out;
    out.reserve(voices_.size());
    for (const auto& [id, v] : voices_) {
        out.push_back(
            {id, v.clip->id(), v.volume, v.timeline.loop(), v.timeline.position(), v.timeline.paused()});
    }
    return out;
}

SilentAudioBackend::Voice* SilentAudioBackend::find(VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const SilentAudioBackend::Voice* SilentAudioBackend::find(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

std::unique_ptr<AudioBackend> makeSilentAudioBackend() {
    return std::make_unique<SilentAudioBackend>();
}

} // namespace engine
