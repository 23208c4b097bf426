#pragma once

#include "engine/core/event_hook.h"
#include "engine/ui/selectable.h"

namespace engine {

// A pressable element. It tints the Image on its object by state; with no image its box still takes
// presses.
class Button : public Selectable {
  public:
    EventHook& onClick() { return onClick_; }
    // What a click does: raises onClick when the button is interactable.
    void click();

    Color normalColor() const { return normalColor_; }
    void setNormalColor(Color c) { normalColor_ = c; }
    Color pressedColor() const { return pressedColor_; }
    void setPressedColor(Color c) { pressedColor_ = c; }
    Color disabledColor() const { return disabledColor_; }
    void setDisabledColor(Color c) { disabledColor_ = c; }
    // The tint for the current state.
    Color stateColor() const;

  protected:
    void pointerClick() override { click(); }

  private:
    friend void registerUiTypes(Registry&);
    EventHook onClick_;
    Color normalColor_{1.0f};
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
};

} // namespace engine
