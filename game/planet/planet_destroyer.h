#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

#include <vector>

namespace crater {

// Keeps the damage the weapons deal to the level's planet: fills the HUD's damage bar, swaps in the
// damaged model, and at 99 blows the planet up and completes the level five seconds later.
class PlanetDestroyer : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;

    std::vector<ObjectRef> Planets;
    float Damage = 0.0f;
    ObjectRef Exploide;
    ObjectRef Exploide2;
    std::vector<ObjectRef> PlanetsObjects;
    inline static engine::Ref<PlanetDestroyer> Instance;
    bool check = false;

    void PlanetDmager(float DmageValue);
    void LevelComplete();

  protected:
    void onCreate() override;

  private:
    void showDamagedModel();
    void blowUp();
};

} // namespace crater
