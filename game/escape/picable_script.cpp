#include "game/escape/picable_script.h"

#include "engine/core/object.h"
#include "game/escape/escape_calls.h"

namespace crater {

void PicableScript::PickUpDrowUp() {
    if (Picked) return;
    object().setActive(false);
    playEscapeClip(&AudioClipsSource::grab);
}

} // namespace crater
