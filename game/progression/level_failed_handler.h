#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace crater {

// Reveals the level-failed panel's buttons by filling their images one after another, then may ask
// for an interstitial.
class levelFailedHandler : public engine::Component {
  public:
    engine::Ref<engine::Object> MainMenuBtn;
    engine::Ref<engine::Object> RestartBtn;

    void AppearBtns();
};

} // namespace crater
