#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace crater {

// Bounces the about panel's logo and back button in and out, also while the game is paused.
class AboutPanelHandler : public engine::Component {
  public:
    engine::Ref<engine::Object> Logo;
    engine::Ref<engine::Object> BackButton;

    void OpenAboutPanel();
    void CloseAboutButton();
};

} // namespace crater
