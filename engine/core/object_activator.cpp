/*
 * When its object activates, sets listed objects inactive, then others active, so activation wins
 * for duplicates.
 */
#include "engine/core/object_activator.h"

#include "engine/core/object.h"

namespace engine {

void ObjectActivator::onActivate() {
    for (auto& ref : deactivate)
        if (Object* o = ref.get()) o->setActive(false);
    for (auto& ref : activate)
        if (Object* o = ref.get()) o->setActive(true);
}

} // namespace engine
