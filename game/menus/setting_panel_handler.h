#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace crater {

// Brings the settings panel's switches and back button in and out, one after another, also while
// the game is paused.
class SettingPanelHandler : public engine::Component {
  public:
    engine::Ref<engine::Object> Sound;
    engine::Ref<engine::Object> Music;
    engine::Ref<engine::Object> Vibration;
    engine::Ref<engine::Object> BackButton;

    void OpenSettingPanel();
    void CloseSettingPanel();
};

} // namespace crater
