/*
 * Looks up the world's preference store and, when there is none, adds a system that keeps one in
 * the working folder.
 */
#include "engine/prefs/preference_system.h"

#include "engine/core/world.h"

namespace engine {

PreferenceStore& prefsOf(World& world) {
    if (auto* s = world.system<PreferenceSystem>()) return s->store();
    return world.addSystem(std::make_shared<PreferenceSystem>(".")).store();
}

} // namespace engine
