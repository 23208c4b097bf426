#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace crater {

// Counts the selected level's time down in whole seconds on a HUD text ("mm:ss") and raises the HUD
// controller's OnTimesUp when the count lands on zero.
class TimerScript : public engine::Component {
  public:
    float timeLeft = 10.0f;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Text> text1;
    bool clock = false;
    float mins = 0.0f;
    float secs = 0.0f;
    bool LevelCompleteOrFailed = false;

    void UpdateTimer();

  protected:
    void onFirstFrame() override;
    void onFrame() override;

  private:
    engine::Sequence Wait();
};

} // namespace crater
