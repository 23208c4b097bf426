#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <memory>

namespace crater {

// The catalogue of the game's clips, reached through Instance; callers hand its clips to the sound
// service.
class AudioClipsSource : public engine::Component {
  public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    inline static engine::Ref<AudioClipsSource> Instance;

    Clip MainMenuClip;
    Clip LevelSelectionClip;
    Clip GamePlayClip;
    Clip PlayButtonClick;
    Clip CloseButtonClip;
    Clip GenericButtonClip;
    Clip LevelFailedClip;
    Clip LevelSuccessClip;
    Clip AchievementUnlockedClip;
    Clip JumpScars;
    Clip typewritterEfect;
    Clip grab;
    Clip Door;
    Clip LockedLock;
    Clip PlayerDead;
    Clip PowerButton;
    Clip SirenHead;
    Clip RoccketLauncher;
    Clip Blast;
    Clip Lazer;
    Clip PlanetDestroyer;
    Clip Shoot;
    Clip HIt;

  protected:
    void onCreate() override;
};

} // namespace crater
