#pragma once

#include "engine/core/component.h"

namespace crater {

// On an object tagged "itemstoGrab": knows whether the player is inside its trigger.
class GrabThingsScript : public engine::Component {
  public:
    bool GrabMe = false;

  protected:
    void onOverlapStay(engine::Object& other) override;
    void onOverlapEnd(engine::Object& other) override;

  private:
    bool check = false;
};

} // namespace crater
