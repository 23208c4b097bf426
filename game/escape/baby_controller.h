#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace crater {

// A baby prop that drinks on request.
class BabyController : public engine::Component {
  public:
    engine::Ref<engine::Animator> anim;

    void OnDrink();

  protected:
    void onFirstFrame() override;
};

} // namespace crater
