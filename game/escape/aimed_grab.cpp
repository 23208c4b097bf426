/*
 * Raises the grab event on whatever the crosshair holds at the moment of the call, so nothing
 * happens once the aim is cleared.
 */
#include "game/escape/aimed_grab.h"

#include "engine/core/object.h"
#include "game/escape/change_dot.h"
#include "game/escape/grab_events.h"

namespace crater {

void AimedGrab::GrabAimedItem() {
    ChangeDot* aim = ChangeDot::Instance.get();
    engine::Object* item = aim ? aim->GrabObject.get() : nullptr;
    if (!item) return;
    if (auto* events = item->getComponent<GrabEvents>()) events->onGrab.raise();
}

} // namespace crater
