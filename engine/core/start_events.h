#pragma once

#include "engine/core/component.h"
#include "engine/core/event_hook.h"

namespace engine {

// Scene wiring: raises onReady once, `delay` seconds of game time after its first frame, so content can
// start what a part of the scene begins with (a level's objective panel and fade) when it comes on.
class StartEvents : public Component {
  public:
    float delay = 0.0f;
    EventHook onReady;

  protected:
    void onFirstFrame() override;

  private:
    Sequence raiseLater();
};

} // namespace engine
