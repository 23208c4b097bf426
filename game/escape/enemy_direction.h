#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/data/scene_loader.h"
#include "engine/ui/text.h"

#include <memory>

namespace crater {

// Keeps an on-screen marker over its enemy: a clone of the template under "WorldPointCanvas", placed
// from the camera's projection, pinned inside the screen edges, showing the distance to the player in
// metres, hidden behind the camera and while the enemy is nearer than MaxDist.
class EnemyDirection : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;

    inline static engine::Ref<EnemyDirection> Instance;
    std::shared_ptr<engine::SpawnTemplate> WayPointTemplate;
    ObjectRef WayPoint;
    engine::Ref<engine::Text> Distance;
    ObjectRef Player;
    ObjectRef Cam;
    float MaxDist = 0.0f;
    engine::Vec3 offSet{0.0f, 1.0f, 0.0f};
    bool IsIndicatorOffTheScreen = false;
    bool FindTarget = true;

  protected:
    void onFirstFrame() override;
    void onFrame() override;

  private:
    engine::Vec2 halfSizeOf(const engine::Object& marker) const;
    void showDistance(float metres);
};

} // namespace crater
