#include "engine/physics/trigger_events.h"

#include "engine/core/object.h"
#include "engine/data/registry.h"

namespace engine {

void TriggerEvents::onOverlapBegin(Object& other) {
    if (!tag.empty() && other.tag() != tag) return;
    if (once && entered_) return;
    entered_ = true;
    onEnter.raise();
}

void registerTriggerEvents(Registry& registry) {
    registry.type<TriggerEvents>("TriggerEvents")
        .field("tag", &TriggerEvents::tag)
        .field("once", &TriggerEvents::once)
        .field("onEnter", &TriggerEvents::onEnter);
}

} // namespace engine
