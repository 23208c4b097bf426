#pragma once

#include "engine/core/component.h"

namespace crater {

// The splash's progress bar: fills its object's image from empty to full over `Duration` seconds of
// real time from the screen's first frame, the splash's own wait before the main menu.
class SplashProgress : public engine::Component {
  public:
    float Duration = 12.0f;

  protected:
    void onFirstFrame() override;
    void onFrame() override;

  private:
    double start_ = 0;
};

} // namespace crater
