/*
 * Computes the fill afresh each frame from the real time elapsed, so the frame rate does not
 * affect it: with a Duration of 12, three seconds give 0.25.
 */
#include "game/startup/splash_progress.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"

#include <algorithm>

namespace crater {

void SplashProgress::onFirstFrame() {
    start_ = time().realTime();
}

void SplashProgress::onFrame() {
    auto* image = object().getComponent<engine::Image>();
    if (!image) return;
    // A zero or negative Duration shows a full bar and avoids the division.
    const double share = Duration > 0.0f ? (time().realTime() - start_) / Duration : 1.0;
    image->setFillAmount(static_cast<float>(std::clamp(share, 0.0, 1.0)));
}

} // namespace crater
