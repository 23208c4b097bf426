#pragma once

#include "engine/core/component.h"

namespace crater {

// A volume that notes, once, that the player has reached it.
class MarkerControllerScript : public engine::Component {
  public:
    bool check = false;

  protected:
    void onOverlapBegin(engine::Object& other) override;
};

} // namespace crater
