#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/data/scene_loader.h"
#include "engine/physics/rigid_body.h"

#include <memory>
#include <vector>

namespace crater {

// A thrown bomb: flies along its own forward on top of the throw, and on striking a crater marker
// ("earth1") damages the planet, lights the crater up and removes itself.
class ProjectileMoveScript : public engine::Component {
  public:
    static constexpr float kCraterDamage = 2.0f;
    static constexpr float kCraterScale = 100.0f;
    static constexpr float kCraterGrowSeconds = 1.0f;
    static constexpr float kRemovalSeconds = 0.3f;

    float speed = 0.0f;
    float accuracy = 100.0f;
    float fireRate = 0.0f;
    std::shared_ptr<engine::SpawnTemplate> muzzleTemplate;
    std::shared_ptr<engine::SpawnTemplate> hitTemplate;
    std::shared_ptr<engine::AudioClip> shotSFX;
    std::shared_ptr<engine::AudioClip> hitSFX;
    std::vector<engine::Ref<engine::Object>> trails;
    float speedRandomness = 0.0f;
    engine::Vec3 offset{0.0f};
    bool collided = false;
    engine::Ref<engine::RigidBody> rb;

    void onContactBegin(const engine::Collision& collision) override;

  protected:
    void onFirstFrame() override;
    void onPhysicsStep() override;

  private:
    void chooseDeviation();
    void showMuzzle();
    void releaseTrails();
    void revealCrater(engine::Object& crater);
    void showImpact(const engine::Collision& collision);
    engine::Sequence removal();
};

} // namespace crater
