/*
 * Every change of value goes through assign, which constrains it, stores it and moves the Fill and
 * Handle anchors; setValue then raises onChange if the stored value differs. Drags arrive as a
 * fraction of the slide area's width and take the same path.
 */
#include "engine/ui/slider.h"

#include "engine/core/object.h"
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::constrain(float value) const {
    // The range may run backwards: with min 10 and max 0, a value of 8 is kept and fraction gives
    // -2 / -10 = 0.2.
    float lo = std::min(minValue_, maxValue_);
    float hi = std::max(minValue_, maxValue_);
    float v = std::clamp(value, lo, hi);
    return integerSteps_ ? std::round(v) : v;
}

bool Slider::assign(float value) {
    float v = constrain(value);
    bool changed = v != value_;
    value_ = v;
    // Runs even when the value is unchanged, since a new range moves its fraction.
    updateVisuals();
    return changed;
}

void Slider::setValue(float value) {
    if (assign(value)) onChange_.raise();
}

void Slider::setValueSilently(float value) {
    assign(value);
}

void Slider::setRange(float minValue, float maxValue) {
    minValue_ = minValue;
    maxValue_ = maxValue;
    setValue(value_);
}

void Slider::setIntegerSteps(bool whole) {
    integerSteps_ = whole;
    setValue(value_);
}

float Slider::fraction() const {
    if (maxValue_ == minValue_) return 0.0f;
    return clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::setFraction(float t) {
    setValue(minValue_ + (maxValue_ - minValue_) * clamp01(t));
}

void Slider::dragTo(Vec2 screenPoint) {
    if (!isInteractable()) return;
    Object* handle = object().findDescendant("Handle");
    const Object& area = handle && handle->parent() ? *handle->parent() : object();
    auto box = UiLayout::screenRect(area);
    if (!box || box->size().x <= 0.0f) return;
    setFraction((screenPoint.x - box->min.x) / box->size().x);
}

void Slider::onFirstFrame() {
    // Constrains the starting value without raising onChange.
    value_ = constrain(value_);
    updateVisuals();
}

void Slider::updateVisuals() {
    float t = fraction();
    if (Object* fill = object().findDescendant("Fill")) {
        fill->rect().anchorFrom.x = 0.0f;
        fill->rect().anchorTo.x = t;
    }
    if (Object* handle = object().findDescendant("Handle")) {
        handle->rect().anchorFrom.x = t;
        handle->rect().anchorTo.x = t;
    }
}

} // namespace engine
