#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace crater {

// The exit confirmation: a dimmed background and a box with yes and no, animated also while paused.
class EixtManager : public engine::Component {
  public:
    engine::Ref<engine::Object> BackGround;
    engine::Ref<engine::Object> ExitPanel;
    engine::Ref<engine::Object> YesBtn;
    engine::Ref<engine::Object> NoBtn;

    void showExitPanel();
    void hideExitPanel();
    void ExitYesBtn();
    void ExitNoBtn();

  private:
    void setActive(const engine::Ref<engine::Object>& target, bool active);
};

} // namespace crater
