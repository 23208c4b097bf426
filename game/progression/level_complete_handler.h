#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace crater {

// Reveals the level-complete panel's buttons by filling their images one after another, then may
// ask for an interstitial.
class LevelCompleteHandler : public engine::Component {
  public:
    engine::Ref<engine::Object> MainMenuBtn;
    engine::Ref<engine::Object> RestartBtn;
    engine::Ref<engine::Object> NextLevelBtn;

    void AppearBtns();

  private:
    void appeared();
};

} // namespace crater
