/*
 * Acts on the door held by the shared `ChangeDot` instance; the clip plays only after a door with
 * an animator has been found and triggered.
 */
#include "game/escape/door_opener.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "game/escape/change_dot.h"
#include "game/shell/click_effect.h"

namespace crater {

void DoorOpener::OpenAimedDoor() {
    ChangeDot* aim = ChangeDot::Instance.get();
    engine::Object* door = aim ? aim->GeneralDoor.get() : nullptr;
    if (!door) return;
    auto* animator = door->getComponent<engine::Animator>();
    if (!animator) return;
    animator->setTrigger(trigger);
    playCatalogueEffect(&AudioClipsSource::Door);
}

} // namespace crater
