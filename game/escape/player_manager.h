#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace crater {

// On the player: offers the proximity grab button while the player's trigger overlaps an object
// tagged "itemstoGrab" that reports the player inside, and grabs it on the button.
class PlayerManager : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;

    int grabObj = 0;
    bool GrabObj = false;
    ObjectRef GrabButton;
    ObjectRef FPSGun;
    ObjectRef GrabingObject;
    inline static engine::Ref<PlayerManager> Instance;

    void GrabObjects();

  protected:
    void onCreate() override;
    void onOverlapStay(engine::Object& other) override;
    void onOverlapEnd(engine::Object& other) override;
};

} // namespace crater
