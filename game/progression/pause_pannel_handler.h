#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace crater {

// Brings the pause panel's three buttons in one after another and then stops game time; on resume
// takes them out again and closes the panel.
class PausePannelHandler : public engine::Component {
  public:
    engine::Ref<engine::Object> Resume;
    engine::Ref<engine::Object> Restart;
    engine::Ref<engine::Object> MainMenu;

    void OnPausePannelOpen();
    void OnPausePannelClose();

  protected:
    void onActivate() override { closing_ = false; }

  private:
    void pause();
    void closeBox();
    // The panel is gone: the HUD takes presses again and the big banner goes.
    void reopenHud();
    bool opening() const { return !closing_ && object().activeInTree(); }

    bool closing_ = false;
};

} // namespace crater
