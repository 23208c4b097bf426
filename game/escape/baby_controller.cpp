/*
 * Finds the animator on its own object at the first frame; OnDrink fires its trigger, or does
 * nothing without one.
 */
#include "game/escape/baby_controller.h"

#include "engine/core/object.h"

namespace crater {

void BabyController::onFirstFrame() {
    anim = object().getComponentRef<engine::Animator>();
}

void BabyController::OnDrink() {
    if (auto* a = anim.get()) a->setTrigger("drink");
}

} // namespace crater
