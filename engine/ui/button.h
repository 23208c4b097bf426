#pragma once

#include "engine/core/event_hook.h"
#include "engine/ui/pressable.h"

namespace engine {

// A pressable element. It tints the Image on its object by state; with no image its box still takes
// presses.
class Button : public Pressable {
  public:
    EventHook& onPress() { return onPress_; }
    // What a click does: raises onPress when the button is interactable.
    void click();

    Color idleTint() const { return idleTint_; }
    Color pressedTint() const { return pressedTint_; }
    Color disabledTint() const { return disabledTint_; }
    // The tint for the current state.
    Color stateColor() const;

  protected:
    void pointerClick() override { click(); }

  private:
    friend void registerUiTypes(Registry&);
    EventHook onPress_;
    Color idleTint_{1.0f};
    Color pressedTint_{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledTint_{0.78f, 0.78f, 0.78f, 0.5f};
};

} // namespace engine
