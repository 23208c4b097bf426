/*
 * Runs the alpha multiplier's fade: crossFadeAlpha records the endpoints and onFrame moves alpha_
 * between them each frame.
 */
#include "engine/ui/ui_visual.h"

#include "engine/core/time.h"

namespace engine {

void UiVisual::setAlpha(float alpha) {
    alpha_ = alpha;
    fading_ = false;
}

void UiVisual::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // Handled at once, since onFrame divides by the duration.
    if (duration <= 0.0f) {
        setAlpha(alpha);
        return;
    }
    // A fade begun during another continues from the current alpha.
    fadeFrom_ = alpha_;
    fadeTo_ = alpha;
    fadeDuration_ = duration;
    fadeElapsed_ = 0.0f;
    fadeUnscaled_ = ignoreTimeScale;
    fading_ = true;
}

void UiVisual::onFrame() {
    if (!fading_) return;
    fadeElapsed_ += fadeUnscaled_ ? time().realFrameTime() : time().frameTime();
    float t = clamp01(fadeElapsed_ / fadeDuration_);
    alpha_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
    if (t >= 1.0f) {
        alpha_ = fadeTo_;
        fading_ = false;
    }
}

} // namespace engine
