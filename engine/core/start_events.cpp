/*
 * Raises onReady within the first-frame call when delay is zero or less, otherwise from a
 * sequence.
 */
#include "engine/core/start_events.h"

namespace engine {

void StartEvents::onFirstFrame() {
    if (delay <= 0.0f) {
        onReady.raise();
        return;
    }
    startSequence(raiseLater());
}

Sequence StartEvents::raiseLater() {
    co_await WaitSeconds{delay};
    onReady.raise();
}

} // namespace engine
