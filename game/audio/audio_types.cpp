/*
 * Binds the audio components to the names under which scene data refers to them.
 * registerAudioTypes is the entry point: it registers the clip catalogue, then the two services
 * through their helpers, then the small components. Fields are given as member pointers and ops as
 * method pointers, so both are reached by string. Those strings are the contract with the data: a
 * C++ member can be renamed freely while its string stays, but changing a string cuts off any data
 * that uses it.
 */
#include "game/audio/audio_types.h"

#include "engine/data/registry.h"
#include "game/audio/audio_clips_source.h"
#include "game/audio/audio_manager.h"
#include "game/audio/effect_sound.h"
#include "game/audio/scene_music.h"
#include "game/audio/sound_manager.h"
#include "game/audio/switch_face.h"

namespace crater {

namespace {

// Registers methods alone, no fields. The switch and volume entries read like properties but point
// at setters, so using one also updates the audio sources.
void registerSoundManager(engine::Registry& r) {
    using Clip = SoundManager::Clip;
    // PlayEffect has two overloads, so a bare member pointer would be ambiguous; the cast picks
    // the one that takes just a clip, which obeys the sound switch and plays it once.
    r.type<SoundManager>("SoundManager")
        .op("Play", &SoundManager::Play)
        .op("PlayEffect", static_cast<void (SoundManager::*)(const Clip&)>(&SoundManager::PlayEffect))
        .op("PlayVocal", &SoundManager::PlayVocal)
        .op("PlayBackgroundMusic", &SoundManager::PlayBackgroundMusic)
        .op("StopEffect", &SoundManager::StopEffect)
        .op("EnableSounds", &SoundManager::setEnableSounds)
        .op("MusicEnabled", &SoundManager::setMusicEnabled)
        .op("EffectsEnabled", &SoundManager::setEffectsEnabled)
        .op("EffectsVolume", &SoundManager::setEffectsVolume)
        .op("MusicVolume", &SoundManager::setMusicVolume)
        .op("Pause", &SoundManager::Pause)
        .op("Resume", &SoundManager::Resume)
        .op("PersistSetting", &SoundManager::PersistSetting);
}

void registerAudioManager(engine::Registry& r) {
    // The clip fields belong to the base type, so only the button pictures are listed here. The
    // ops cover stopping, resuming and toggling; the methods that take a clip and a volume are
    // left to C++ callers.
    r.type<AudioManager>("AudioManager")
        .inherits<AudioClipsSource>()
        .field("SoundBtnEnabledImage", &AudioManager::SoundBtnEnabledImage)
        .field("SoundBtnDisabledImage", &AudioManager::SoundBtnDisabledImage)
        .field("MusicBtnEnabledImage", &AudioManager::MusicBtnEnabledImage)
        .field("MusicBtnDisabledImage", &AudioManager::MusicBtnDisabledImage)
        .op("StopSingle", &AudioManager::StopSingle)
        .op("StopSFx", &AudioManager::StopSFx)
        .op("StopExtraSFx", &AudioManager::StopExtraSFx)
        .op("ResumeBgSound", &AudioManager::ResumeBgSound)
        .op("SoundToggling", &AudioManager::SoundToggling)
        .op("MusicToggling", &AudioManager::MusicToggling);
}

} // namespace

void registerAudioTypes(engine::Registry& registry) {
    // The strings repeat the members' exact spelling, such as typewritterEfect and HIt, and must
    // match the data letter for letter.
    registry.type<AudioClipsSource>("AudioClipsSource")
        .field("MainMenuClip", &AudioClipsSource::MainMenuClip)
        .field("LevelSelectionClip", &AudioClipsSource::LevelSelectionClip)
        .field("GamePlayClip", &AudioClipsSource::GamePlayClip)
        .field("PlayButtonClick", &AudioClipsSource::PlayButtonClick)
        .field("CloseButtonClip", &AudioClipsSource::CloseButtonClip)
        .field("GenericButtonClip", &AudioClipsSource::GenericButtonClip)
        .field("LevelFailedClip", &AudioClipsSource::LevelFailedClip)
        .field("LevelSuccessClip", &AudioClipsSource::LevelSuccessClip)
        .field("AchievementUnlockedClip", &AudioClipsSource::AchievementUnlockedClip)
        .field("JumpScars", &AudioClipsSource::JumpScars)
        .field("typewritterEfect", &AudioClipsSource::typewritterEfect)
        .field("grab", &AudioClipsSource::grab)
        .field("Door", &AudioClipsSource::Door)
        .field("LockedLock", &AudioClipsSource::LockedLock)
        .field("PlayerDead", &AudioClipsSource::PlayerDead)
        .field("PowerButton", &AudioClipsSource::PowerButton)
        .field("SirenHead", &AudioClipsSource::SirenHead)
        .field("RoccketLauncher", &AudioClipsSource::RoccketLauncher)
        .field("Blast", &AudioClipsSource::Blast)
        .field("Lazer", &AudioClipsSource::Lazer)
        .field("PlanetDestroyer", &AudioClipsSource::PlanetDestroyer)
        .field("Shoot", &AudioClipsSource::Shoot)
        .field("HIt", &AudioClipsSource::HIt);
    registerSoundManager(registry);
    // Placed after the catalogue's registration above, which AudioManager names as its base.
    registerAudioManager(registry);
    registry.type<EffectSound>("EffectSound")
        .field("clip", &EffectSound::clip)
        .field("vibrate", &EffectSound::vibrate);
    registry.type<SceneMusic>("SceneMusic").field("clip", &SceneMusic::clip);
    registry.type<SwitchFace>("SwitchFace")
        .field("shows", &SwitchFace::shows)
        .field("onSprite", &SwitchFace::onSprite)
        .field("offSprite", &SwitchFace::offSprite);
}

} // namespace crater
