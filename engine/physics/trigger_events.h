#pragma once

#include "engine/core/component.h"
#include "engine/core/event_hook.h"

#include <string>

namespace engine {

// Raises onEnter when an object with the tag (any object when the tag is empty) comes into a trigger
// collider of its own object; with once, only for the first such object. Scene data binds the hook,
// e.g. a level's exit volume to the operation that completes the level.
class TriggerEvents : public Component {
  public:
    std::string tag;
    bool once = true;
    EventHook onEnter;

    bool entered() const { return entered_; }

  protected:
    void onOverlapBegin(Object& other) override;

  private:
    bool entered_ = false;
};

// Registers TriggerEvents for scene data.

} // namespace engine
