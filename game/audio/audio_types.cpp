#include "game/audio/audio_types.h"

#include "engine/data/registry.h"
#include "game/audio/audio_clips_source.h"
#include "game/audio/audio_manager.h"
#include "game/audio/sound_manager.h"

namespace crater {

namespace {

template <class T> void clipFields(engine::Registry::TypeBuilder<T>& t) {
    t.field("MainMenuClip", &T::MainMenuClip)
        .field("LevelSelectionClip", &T::LevelSelectionClip)
        .field("GamePlayClip", &T::GamePlayClip)
        .field("PlayButtonClick", &T::PlayButtonClick)
        .field("CloseButtonClip", &T::CloseButtonClip)
        .field("GenericButtonClip", &T::GenericButtonClip)
        .field("LevelFailedClip", &T::LevelFailedClip)
        .field("LevelSuccessClip", &T::LevelSuccessClip)
        .field("AchievementUnlockedClip", &T::AchievementUnlockedClip)
        .field("JumpScars", &T::JumpScars)
        .field("typewritterEfect", &T::typewritterEfect)
        .field("grab", &T::grab)
        .field("Door", &T::Door)
        .field("LockedLock", &T::LockedLock)
        .field("PlayerDead", &T::PlayerDead)
        .field("PowerButton", &T::PowerButton)
        .field("SirenHead", &T::SirenHead)
        .field("RoccketLauncher", &T::RoccketLauncher)
        .field("Blast", &T::Blast)
        .field("Lazer", &T::Lazer)
        .field("PlanetDestroyer", &T::PlanetDestroyer)
        .field("Shoot", &T::Shoot)
        .field("HIt", &T::HIt);
}

void registerSoundManager(engine::Registry& r) {
    using Clip = SoundManager::Clip;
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
    auto t = r.type<AudioManager>("AudioManager");
    clipFields(t);
    t.field("SoundBtnEnabledImage", &AudioManager::SoundBtnEnabledImage)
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
    auto catalogue = registry.type<AudioClipsSource>("AudioClipsSource");
    clipFields(catalogue);
    registerSoundManager(registry);
    registerAudioManager(registry);
}

} // namespace crater
