/*
 * Sets GrabMe and check together on the player's first overlap stay and clears both when the
 * player's overlap ends; other objects are ignored.
 */
#include "game/escape/grab_things_script.h"

#include "engine/core/object.h"

namespace crater {

void GrabThingsScript::onOverlapStay(engine::Object& other) {
    if (!other.hasTag("Player") || check) return;
    GrabMe = true;
    check = true;
}

void GrabThingsScript::onOverlapEnd(engine::Object& other) {
    if (!other.hasTag("Player") || !check) return;
    GrabMe = false;
    check = false;
}

} // namespace crater
