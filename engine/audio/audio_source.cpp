/*
 * Drives the voices of one source through the world's audio backend, keeping only voice ids and
 * the state needed to steer them. Calls that start a sound go through backendForPlay, which
 * refuses a source that is not live and adds an audio system if the world has none; the others use
 * liveBackend and do nothing without a system. The audio system calls sync once a frame to push
 * volume and loop and to forget ended voices.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

void AudioSource::play() {
    AudioBackend* backend = backendForPlay("play");
    if (!backend) return;
    // Resuming needs the same clip as before; if clip was changed during the pause, the old voice
    // is stopped and the new clip starts from 0.
    if (paused_ && main_ != kNoVoice && mainClip_ == clip) {
        resume();
        return;
    }
    if (main_ != kNoVoice) backend->stop(main_);
    main_ = kNoVoice;
    paused_ = false;
    mainClip_ = clip;
    if (!clip) return;
    main_ = backend->play(clip, clampedVolume(), loop, 0.0f);
}

AudioSource::AudioSource() {
    constexpr std::size_t kKeptOneShots = 4;
    oneShots_.reserve(kKeptOneShots);
}

void AudioSource::playOnce(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    AudioBackend* backend = backendForPlay("play a one-shot");
    if (!backend) return;
    // A scale above 1 is allowed, so a source at volume 0.5 plays a one-shot scaled by 1.5 at
    // 0.75. The scale is stored with the voice because sync recomputes the volume from it.
    const float scale = std::max(volumeScale, 0.0f);
    VoiceId voice = backend->play(oneShot, clampedVolume() * scale, false, 0.0f);
    if (voice != kNoVoice) oneShots_.emplace_back(voice, scale);
}

void AudioSource::pause() {
    AudioBackend* backend = liveBackend();
    if (!backend || paused_) return;
    if (main_ != kNoVoice) backend->pause(main_);
    for (auto& [voice, scale] : oneShots_)
        backend->pause(voice);
    paused_ = true;
}

void AudioSource::resume() {
    AudioBackend* backend = liveBackend();
    if (!backend || !paused_) return;
    if (main_ != kNoVoice) backend->resume(main_);
    for (auto& [voice, scale] : oneShots_)
        backend->resume(voice);
    paused_ = false;
}

void AudioSource::stop() {
    if (AudioBackend* backend = liveBackend()) silence(*backend);
}

bool AudioSource::isPlaying() const {
    AudioBackend* backend = liveBackend();
    if (!backend || paused_) return false;
    if (main_ != kNoVoice && backend->isPlaying(main_)) return true;
    // One-shots count too, so a source can be playing after its main voice has ended.
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [backend](const auto& shot) { return backend->isPlaying(shot.first); });
}

float AudioSource::time() const {
    AudioBackend* backend = liveBackend();
    if (!backend || main_ == kNoVoice) return 0.0f;
    return backend->position(main_);
}

void AudioSource::sync(AudioBackend& backend) {
    // The backend reports paused voices as not playing, so without this return the code below
    // would take them for ended and drop them, leaving resume with nothing to continue.
    if (paused_) return;
    if (main_ != kNoVoice && !backend.isPlaying(main_)) main_ = kNoVoice;
    if (main_ != kNoVoice) {
        backend.setVolume(main_, clampedVolume());
        backend.setLoop(main_, loop);
    }
    std::erase_if(oneShots_, [&backend](const auto& shot) { return !backend.isPlaying(shot.first); });
    for (auto& [voice, scale] : oneShots_)
        backend.setVolume(voice, clampedVolume() * scale);
}

void AudioSource::onActivate() {
    // Registers once, however often the source is reactivated; a second entry would make the
    // system sync it twice a frame.
    if (!registered_) {
        audioOf(world()).add(Ref<AudioSource>(std::static_pointer_cast<AudioSource>(shared_from_this())));
        registered_ = true;
    }
    if (playOnStart && clip) play();
}

void AudioSource::onDeactivate() {
    stop();
}

void AudioSource::onRemove() {
    stop();
}

// Looks the system up without adding one, so stopping or querying a source never creates a
// backend.
AudioBackend* AudioSource::liveBackend() const {
    auto* system = world().system<AudioSystem>();
    return system ? &system->backend() : nullptr;
}

AudioBackend* AudioSource::backendForPlay(const char* what) {
    if (!isLive()) {
        Log::warning(std::string("Audio: cannot ") + what + " on the disabled audio source of '" +
                     object().name() + "'");
        return nullptr;
    }
    return &audioOf(world()).backend();
}

// Clearing paused_ together with the ids makes the next play start from the beginning instead of
// resuming.
void AudioSource::silence(AudioBackend& backend) {
    if (main_ != kNoVoice) backend.stop(main_);
    for (auto& [voice, scale] : oneShots_)
        backend.stop(voice);
    main_ = kNoVoice;
    oneShots_.clear();
    paused_ = false;
}

float AudioSource::clampedVolume() const {
    return std::clamp(volume, 0.0f, 1.0f);
}

} // namespace engine
