/*
 * Plays music and effects through two sources created on demand, and keeps one manager alive
 * across scene changes. PlaySingleBg and PlaySingleSfx first make sure their source exists, then
 * copy the clip and settings onto it, then start it if the matching static switch allows. The
 * toggle methods flip those switches and change the button's picture to match.
 */
#include "game/audio/audio_manager.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"

namespace crater {

namespace {

// Does nothing for a null button or one whose object has no Image, so the toggles also work
// without a button.
void showPicture(engine::Button* button, const std::shared_ptr<engine::Sprite>& picture) {
    if (!button) return;
    if (auto* image = button->object().getComponent<engine::Image>()) image->setSprite(picture);
}

} // namespace

// The first manager wins and a later one destroys its whole object. The base version is not
// called, so the catalogue's own Instance is not set from here.
void AudioManager::onCreate() {
    if (Instance) {
        object().destroy();
        return;
    }
    Instance = engine::Ref<AudioManager>(std::static_pointer_cast<AudioManager>(shared_from_this()));
    world().keepAcrossScenes(object());
    // The switches are static and outlive the world, so a reset has to turn them back on.
    world().addResetHook([] {
        IsSoundOn = true;
        IsMusicOn = true;
    });
}

engine::Ref<engine::AudioSource> AudioManager::CheckNullAudioSource(engine::AudioSource* source, bool is3D) {
    if (source)
        return engine::Ref<engine::AudioSource>(
            std::static_pointer_cast<engine::AudioSource>(source->shared_from_this()));
    engine::Object& holder = world().createObject("AudioSource", &object());
    auto& made = holder.addComponent<engine::AudioSource>();
    if (is3D) made.positionalMix = 1.0f;
    return engine::Ref<engine::AudioSource>(
        std::static_pointer_cast<engine::AudioSource>(made.shared_from_this()));
}

void AudioManager::setAudioPref(engine::AudioSource& source, const Clip& clip, bool loop, float volume) {
    // The source's object is renamed to the clip's id; a null clip leaves the old name in place.
    if (clip) source.object().setName(clip->id());
    source.playOnStart = true;
    source.loop = loop;
    source.volume = volume;
    source.clip = clip;
}

void AudioManager::PlaySingleBg(const Clip& clip, float volume, bool loop) {
    SoundSource = CheckNullAudioSource(SoundSource.get(), false);
    if (!IsMusicOn) {
        // With music off the source is still set up, looping, so that MusicToggling can later
        // start this clip.
        setAudioPref(*SoundSource, clip, true, volume);
        return;
    }
    setAudioPref(*SoundSource, clip, loop, volume);
    // Position zero means a fresh start; any other position is treated as a pause to carry on
    // from.
    if (SoundSource->time() == 0.0f)
        SoundSource->play();
    else
        SoundSource->resume();
}

void AudioManager::PlaySingleSfx(const Clip& clip, float volume) {
    SfxSource = CheckNullAudioSource(SfxSource.get(), false);
    if (!IsSoundOn) {
        setAudioPref(*SfxSource, clip, true, volume);
        return;
    }
    setAudioPref(*SfxSource, clip, false, volume);
    if (!SfxSource->isPlaying()) SfxSource->play();
}

void AudioManager::PlayOnShot(const Clip&, float, engine::AudioSource* source) {
    if (!IsSoundOn) return;
    engine::Ref<engine::AudioSource> target = CheckNullAudioSource(source, false);
    if (!target->isPlaying()) target->play();
}

void AudioManager::StopSingle() {
    if (SoundSource && SoundSource->isPlaying()) SoundSource->pause();
}

void AudioManager::StopSFx() {
    if (SfxSource) SfxSource->stop();
}

void AudioManager::StopExtraSFx(engine::AudioSource* source) {
    if (source) source->stop();
}

void AudioManager::ResumeBgSound() {
    if (IsSoundOn && SoundSource && !SoundSource->isPlaying()) SoundSource->play();
}

// Affects later effects only; one that is already playing is not stopped here.
void AudioManager::SoundToggling(engine::Button* button) {
    IsSoundOn = !IsSoundOn;
    showPicture(button, IsSoundOn ? SoundBtnEnabledImage : SoundBtnDisabledImage);
}

void AudioManager::MusicToggling(engine::Button* button) {
    if (IsMusicOn) {
        IsMusicOn = false;
        StopSingle();
        showPicture(button, MusicBtnDisabledImage);
        return;
    }
    IsMusicOn = true;
    // Starts whatever clip was last set on the music source; with no source yet, only the switch
    // and the picture change.
    if (SoundSource && !SoundSource->isPlaying()) SoundSource->play();
    showPicture(button, MusicBtnEnabledImage);
}

} // namespace crater
