#pragma once

#include "engine/core/component.h"

namespace crater {

// On a grabbable doll or bear: the first grab removes it from the scene.
class ItemToGrab : public engine::Component {
  public:
    bool Grabbed = false;

    void GrabThisItem();
};

} // namespace crater
