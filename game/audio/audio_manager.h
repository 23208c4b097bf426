#pragma once

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "game/audio/audio_clips_source.h"

#include <memory>

namespace crater {

// A self-contained audio service over the clip catalogue's fields, with its own music and effects
// sources made on demand and two in-memory switches for on-screen toggle buttons.
class AudioManager : public AudioClipsSource {
  public:
    inline static engine::Ref<AudioManager> Instance;
    inline static bool IsSoundOn = true;
    inline static bool IsMusicOn = true;

    std::shared_ptr<engine::Sprite> SoundBtnEnabledImage;
    std::shared_ptr<engine::Sprite> SoundBtnDisabledImage;
    std::shared_ptr<engine::Sprite> MusicBtnEnabledImage;
    std::shared_ptr<engine::Sprite> MusicBtnDisabledImage;
    engine::Ref<engine::AudioSource> SfxSource;
    engine::Ref<engine::AudioSource> SoundSource;

    void PlaySingleBg(const Clip& clip, float volume, bool loop);
    void PlaySingleSfx(const Clip& clip, float volume);
    void setAudioPref(engine::AudioSource& source, const Clip& clip, bool loop, float volume);
    // Starts the given source on the clip it already has; the clip and volume are not used.
    void PlayOnShot(const Clip& clip, float volume, engine::AudioSource* source);
    void StopSingle();
    void StopSFx();
    void StopExtraSFx(engine::AudioSource* source);
    void ResumeBgSound();
    // The source, or a new one on a child object of this manager when it is absent.
    engine::Ref<engine::AudioSource> CheckNullAudioSource(engine::AudioSource* source, bool is3D);
    void SoundToggling(engine::Button* button);
    void MusicToggling(engine::Button* button);

  protected:
    void onCreate() override;
};

} // namespace crater
