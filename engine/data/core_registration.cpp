/*
 * Registers the template asset type and two components with a registry, tying each field's text
 * name to a member pointer, so renaming a C++ member leaves the registered name as it was.
 */
#include "engine/data/core_registration.h"

#include "engine/core/object_activator.h"
#include "engine/core/start_events.h"
#include "engine/data/registry.h"
#include "engine/data/scene_loader.h"

namespace engine {

void registerCoreTypes(Registry& r) {
    r.asset<SpawnTemplate>("template");
    r.type<ObjectActivator>("ObjectActivator")
        .field("activate", &ObjectActivator::activate)
        .field("deactivate", &ObjectActivator::deactivate);
    r.type<StartEvents>("StartEvents")
        .field("delay", &StartEvents::delay)
        .field("onReady", &StartEvents::onReady);
}

} // namespace engine
