#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

#include <memory>

namespace crater {

// A screen's own music: on the screen's first frame, loops the clip through the sound service, which
// plays nothing while the sound switch is off.
class SceneMusic : public engine::Component {
  public:
    std::shared_ptr<engine::AudioClip> clip;

  protected:
    void onFirstFrame() override;
};

} // namespace crater
