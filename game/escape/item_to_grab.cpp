/*
 * Destroys its own object once; Grabbed turns repeated calls into no-ops.
 */
#include "game/escape/item_to_grab.h"

#include "engine/core/object.h"

namespace crater {

void ItemToGrab::GrabThisItem() {
    if (Grabbed) return;
    Grabbed = true;
    object().destroy();
}

} // namespace crater
