#pragma once

#include "engine/core/component.h"
#include "engine/core/event_hook.h"

namespace crater {

// On an object the grab button can take: raises onGrab when the grab button is pressed while the
// crosshair rests on it, so the scene says what taking it does (an inventory entry, hiding the prop).
class GrabEvents : public engine::Component {
  public:
    engine::EventHook onGrab;
};

} // namespace crater
