/*
 * Schedules one delayed call on the first frame; six seconds later it deactivates the component's
 * own object.
 */
#include "game/startup/loading.h"

#include "engine/core/object.h"

namespace crater {

namespace {

constexpr float kShownSeconds = 6.0f;

} // namespace

void Loading::onFirstFrame() {
    callLater(&Loading::RemovePanel, kShownSeconds);
}

void Loading::RemovePanel() {
    object().setActive(false);
}

} // namespace crater
