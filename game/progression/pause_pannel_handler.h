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
    // One step of the opening; stops as soon as the panel is closing or closed.
    void openStep(engine::Object* button, void (PausePannelHandler::*next)());
    void openRestart();
    void openResume();
    void pause();
    void closeStep(engine::Object* target, float scale, float duration, void (PausePannelHandler::*next)());
    void closeRestart();
    void closeMainMenu();
    void closeBox();
    void closed();
    bool opening() const { return !closing_ && object().activeInTree(); }

    bool closing_ = false;
};

} // namespace crater
