/*
 * Logs a line on the first overlap by the player; check then stays set, so later entries do
 * nothing.
 */
#include "game/escape/marker_controller_script.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace crater {

void MarkerControllerScript::onOverlapBegin(engine::Object& other) {
    if (check || !other.hasTag("Player")) return;
    check = true;
    engine::Log::info("Game Complete Stats Run");
}

} // namespace crater
