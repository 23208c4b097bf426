#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

#include <memory>

namespace crater {

// A sound for an effect or a panel: when its object comes on, plays the clip once through the sound
// service (so nothing sounds while the player has sound off) and, with `vibrate`, rumbles the device
// while the game manager's vibration switch is on.
class EffectSound : public engine::Component {
  public:
    std::shared_ptr<engine::AudioClip> clip;
    bool vibrate = false;

  protected:
    void onActivate() override;
};

} // namespace crater
