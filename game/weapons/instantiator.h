#pragma once

#include "engine/core/component.h"
#include "engine/data/scene_loader.h"
#include "engine/render/camera.h"

#include <memory>
#include <vector>

namespace crater {

// The bomb thrower: a press on an accepted target throws the selected bomb from just in front of the
// camera along the pressed ray.
class Instantiator : public engine::Component {
  public:
    static constexpr float kSpawnDistance = 2.0f;
    static constexpr float kThrowSpeed = 20.0f;
    static constexpr float kBombLifetime = 3.0f;

    std::vector<std::shared_ptr<engine::SpawnTemplate>> bombTemplates;
    engine::Ref<engine::Camera> cam;
    int currentBomb = 0;
    bool status = false;

    bool CheckTouch(engine::Vec3 pos);
    void SelectBomb(int currentSelected);

  protected:
    void onFrame() override;

  private:
    void throwAt(engine::Vec2 screenPoint);
};

} // namespace crater
