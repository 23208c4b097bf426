/*
 * Deactivates the prop instead of destroying it, so it can be shown again.
 */
#include "game/escape/picable_script.h"

#include "engine/core/object.h"
#include "game/shell/click_effect.h"

namespace crater {

void PicableScript::PickUpDrowUp() {
    if (Picked) return;
    object().setActive(false);
    playCatalogueEffect(&AudioClipsSource::grab);
}

} // namespace crater
