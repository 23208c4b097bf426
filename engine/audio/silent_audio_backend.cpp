/*
 * Plays no sound but follows playback as if it did: play() adds a voice with its own timeline and
 * a record of the call, update() moves the timelines on and drops the voices that ended, and the
 * other calls look a voice up by id. Ids come from a rising counter and voices_ stays sorted by
 * them, which the binary search in at() relies on. A stopped or ended voice is no longer found, so
 * changes to it do nothing and queries give false or 0.
 */
#include "engine/audio/silent_audio_backend.h"

#include <algorithm>
#include <iterator>

#include "engine/core/log.h"

namespace engine {

namespace {
// Room taken at the start so that a level's sounds and a few minutes of its plays take no memory
// while they play.
constexpr std::size_t kKeptVoices = 32;
constexpr std::size_t kKeptPlays = 1024;
} // namespace

SilentAudioBackend::SilentAudioBackend() {
    voices_.reserve(kKeptVoices);
    plays_.reserve(kKeptPlays);
}

VoiceId SilentAudioBackend::play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop,
                                 float startSeconds) {
    if (!clip) {
        Log::warning("Audio: play without a clip");
        return kNoVoice;
    }
    const VoiceId id = nextId_++;
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    Voice voice{clip, clamped, VoiceTimeline(clip->length(), startSeconds, loop)};
    // Ids rise, so the place found is normally the end and no voice has to shift.
    voices_.emplace(std::upper_bound(voices_.begin(), voices_.end(), id,
                                     [](VoiceId v, const auto& entry) { return v < entry.first; }),
                    id, std::move(voice));
    // The record has the volume after clamping but the start as it was asked for, even where the
    // timeline clamps it to the clip.
    plays_.push_back({id, keptClipId(clip->id()), clamped, loop, startSeconds, time_});
    return id;
}

void SilentAudioBackend::stop(VoiceId voice) {
    auto it = at(voice);
    if (it != voices_.end()) voices_.erase(it);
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

// Looks at the voice's own pause only: under pauseAll() a voice still counts as playing.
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
    // time_ has already moved on, so play records keep real time while the voices stand still.
    if (allPaused_) return;
    for (auto& [id, voice] : voices_)
        voice.timeline.advance(realDeltaSeconds);
    // Erased after the loop, as erasing inside it would invalidate its iterators; the rest keep
    // their order.
    std::erase_if(voices_, [](const auto& entry) { return entry.second.timeline.ended(); });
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

std::vector<std::pair<VoiceId, SilentAudioBackend::Voice>>::const_iterator
SilentAudioBackend::at(VoiceId voice) const {
    auto it = std::lower_bound(voices_.begin(), voices_.end(), voice,
                               [](const auto& entry, VoiceId v) { return entry.first < v; });
    // lower_bound gives the first id not below the one asked for, so it must be compared: with
    // voices 2 and 5, asking for 3 lands on 5 and returns the end.
    return it != voices_.end() && it->first == voice ? it : voices_.end();
}

SilentAudioBackend::Voice* SilentAudioBackend::find(VoiceId voice) {
    return const_cast<Voice*>(std::as_const(*this).find(voice));
}

const SilentAudioBackend::Voice* SilentAudioBackend::find(VoiceId voice) const {
    auto it = at(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

std::unique_ptr<AudioBackend> makeSilentAudioBackend() {
    return std::make_unique<SilentAudioBackend>();
}

std::string_view SilentAudioBackend::keptClipId(const std::string& id) {
    auto it = std::find(clipIds_.begin(), clipIds_.end(), id);
    if (it != clipIds_.end()) return *it;
    return clipIds_.emplace_back(id);
}

} // namespace engine
