#pragma once

#include "engine/core/component.h"
#include "engine/data/scene_loader.h"

#include <memory>

namespace crater {

// A launched rocket: striking a plane shoots it down and counts a kill; any strike shows an effect and
// makes the rocket vanish.
class RocketSystem : public engine::Component {
  public:
    static constexpr float kShrinkSeconds = 0.1f;
    static constexpr float kEffectLifetime = 5.0f;
    static constexpr float kRocketLifetime = 4.0f;

    std::shared_ptr<engine::SpawnTemplate> HitParticles;
    std::shared_ptr<engine::SpawnTemplate> PlaneParticle;

    void onContactBegin(const engine::Collision& collision) override;

  private:
    void blast(const std::shared_ptr<engine::SpawnTemplate>& effect, const engine::Collision& collision);
};

} // namespace crater
