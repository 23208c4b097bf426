#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace crater {

// Steps through the tutorial's five screens and closes the tutorial back onto the first one.
class TutorialPannelHandler : public engine::Component {
  public:
    engine::Ref<engine::Object> TutorialPannel;
    engine::Ref<engine::Object> TutorialScreens;
    int TutorialCheck = 0;

    void TutorialScreenRightBtnClick();
    void TutorialScreenLeftBtnClick();
    void TutorialCloseBtnClick();

  private:
    void showScreen(int index, bool shown);
    void stepForward();
};

} // namespace crater
