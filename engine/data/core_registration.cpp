#include "engine/data/core_registration.h"

#include "engine/core/object_activator.h"
#include "engine/data/registry.h"

namespace engine {

void registerCoreTypes(Registry& r) {
    r.type<ObjectActivator>("ObjectActivator")
        .field("activate", &ObjectActivator::activate)
        .field("deactivate", &ObjectActivator::deactivate);
}

} // namespace engine
