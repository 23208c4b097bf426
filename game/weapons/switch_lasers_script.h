#pragma once

#include "engine/core/component.h"
#include "game/weapons/laser_script.h"

#include <vector>

namespace crater {

// The laser player: while a press lies on an accepted target the selected laser's beam follows it,
// with a looping sound and one damage tick to the planet per second.
class SwitchLasersScript : public engine::Component {
  public:
    static constexpr float kTickInterval = 1.0f;
    static constexpr float kSwitchOffDelay = 0.05f;

    inline static engine::Ref<SwitchLasersScript> Instance;

    engine::Ref<engine::Object> fixedCamera;
    engine::Ref<engine::Object> fpsCamera;
    std::vector<engine::Ref<engine::Object>> Lasers;
    std::vector<int> DanageValue;
    int count = 0;
    engine::Ref<engine::Object> activeLaser;
    engine::Ref<LaserScript> laserScript;
    bool status = false;
    bool AttackingStatus = false;
    bool AttackingStatus1 = false;

    bool CheckTouch(engine::Vec3 pos);
    void Rfresher();
    void ChangeLaser(int LaserNo);
    void Previous();
    void ChangeCamera();
    void RefreshLaser();

  protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

  private:
    void pressBegan(engine::Vec2 point);
    void pressHeld(engine::Vec2 point);
    void release();
    void damageTick();
    void selectLaser(std::size_t index);
};

} // namespace crater
