/*
 * Turns overlaps into onEnter, testing the tag before once so that a mismatch never uses up the
 * single firing.
 */
#include "engine/physics/trigger_events.h"

#include "engine/core/object.h"

namespace engine {

void TriggerEvents::onOverlapBegin(Object& other) {
    if (!tag.empty() && other.tag() != tag) return;
    if (once && entered_) return;
    entered_ = true;
    onEnter.raise();
}

} // namespace engine
