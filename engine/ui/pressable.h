#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Registry;
class UiSystem;

// An element that takes presses (button, slider, text field). The interface system hands it the
// presses that land on it or on its children's graphics.
class Pressable : public Component {
  public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    // Interactable, enabled and active in the hierarchy.
    bool isInteractable() const { return interactable_ && isLive(); }
    bool isPressed() const { return pressed_; }

  protected:
    friend class UiSystem;
    virtual void pointerDown(Vec2 /*screenPoint*/) {}
    virtual void pointerDrag(Vec2 /*screenPoint*/) {}
    // A press that began on this element ended on it.
    virtual void pointerClick() {}
    void setPressed(bool pressed) { pressed_ = pressed; }

  private:
    friend void registerUiTypes(Registry&);
    bool interactable_ = true;
    bool pressed_ = false;
};

} // namespace engine
