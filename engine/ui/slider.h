#pragma once

#include "engine/core/event_hook.h"
#include "engine/ui/pressable.h"

namespace engine {

// A value picked by dragging along the element, left to right. A child "Fill" stretches from the
// left to the value; a child "Handle" sits at it. Dragging maps the press across the handle's
// parent box (its slide area), or the slider's own box when there is no handle.
class Slider : public Pressable {
  public:
    float value() const { return value_; }
    // Clamped to the range (and rounded for whole numbers); onChange is raised on a change.
    void setValue(float value);
    void setValueSilently(float value);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void setRange(float minValue, float maxValue);
    bool integerSteps() const { return integerSteps_; }
    void setIntegerSteps(bool whole);
    float fraction() const;
    void setFraction(float t);
    EventHook& onChange() { return onChange_; }

    // Sets the value from where a press is over the slide area.
    void dragTo(Vec2 screenPoint);

  protected:
    void onFirstFrame() override;
    void pointerDown(Vec2 screenPoint) override { dragTo(screenPoint); }
    void pointerDrag(Vec2 screenPoint) override { dragTo(screenPoint); }

  private:
    friend void registerUiTypes(Registry&);
    float constrain(float value) const;
    bool assign(float value);
    void updateVisuals();

    float value_ = 0.0f;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool integerSteps_ = false;
    EventHook onChange_;
};

} // namespace engine
