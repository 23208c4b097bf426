#pragma once

#include "engine/core/component.h"
#include "engine/data/scene_loader.h"

#include <memory>

namespace crater {

// Launches rockets at the planes from a launch point of the rig, at most one per reload time.
class RocketLauncher : public engine::Component {
  public:
    static constexpr float kReloadSeconds = 0.5f;
    static constexpr float kPlayTimeScale = 0.5f;

    std::shared_ptr<engine::SpawnTemplate> RocketTemplate;
    engine::Ref<engine::Object> RocketPos;
    bool RocketEnabled = false;
    float Speed = 30.0f;

    void Attack();
    void RocketDisabled();

  protected:
    void onFirstFrame() override;
};

} // namespace crater
