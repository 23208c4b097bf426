#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "game/core/singleton.h"

#include <memory>

namespace crater {

// The sound service: one source for music, one for effects, and a single sound switch shared by the
// music and effects properties. Reached through Singleton<SoundManager>::Instance().
class SoundManager : public Singleton<SoundManager> {
  public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    static constexpr const char* kTypeName = "SoundManager";
    static constexpr const char* SoundsSettingsKey = "sounds_settings_key";

    bool IsEffectsPlaying() const;
    bool EnableSounds() const { return _soundEnabled; }
    void setEnableSounds(bool value);
    bool MusicEnabled() const { return _soundEnabled; }
    void setMusicEnabled(bool value);
    bool EffectsEnabled() const { return _soundEnabled; }
    void setEffectsEnabled(bool value);
    void setEffectsVolume(float value);
    void setMusicVolume(float value);
    const Clip& DefaultBGClip() const { return _defaultBGClip; }
    void setDefaultBGClip(Clip clip) { _defaultBGClip = std::move(clip); }

    // Plays the default clip as background music; warns when there is none.
    void Play();
    // Once, on top of what the effects source plays; nothing while the switch is off.
    void PlayEffect(const Clip& clip);
    // Makes the clip the effects source's own and starts it, whatever the switch says.
    void PlayEffect(const Clip& clip, bool loop);
    void StopEffect(const Clip& clip);
    void PlayVocal(const Clip& clip);
    // Loops the clip as music from its start, also when it already plays.
    void PlayBackgroundMusic(const Clip& clip);
    void Pause() { setEnableSounds(false); }
    void Resume() { setEnableSounds(true); }
    // Stores the switch as "True"/"False" and flushes the store.
    void PersistSetting();

    engine::AudioSource* effectsSource() const { return _FGAudioSource.get(); }
    engine::AudioSource* musicSource() const { return _BGAudioSource.get(); }
    float storedEffectsVolume() const { return _effectsVolume; }
    float storedMusicVolume() const { return _musicVolume; }

  protected:
    void onCreate() override;

  private:
    void readSetting();

    Clip _defaultBGClip;
    bool _soundEnabled = true;
    engine::Ref<engine::AudioSource> _BGAudioSource;
    engine::Ref<engine::AudioSource> _FGAudioSource;
    float _effectsVolume = 0.0f;
    float _musicVolume = 0.0f;
};

} // namespace crater
