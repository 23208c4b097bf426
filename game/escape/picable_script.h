#pragma once

#include "engine/core/component.h"

namespace crater {

// On a pickable prop: picking it up hides it and plays the grab clip.
class PicableScript : public engine::Component {
  public:
    bool Picked = false;

    void PickUpDrowUp();
};

} // namespace crater
