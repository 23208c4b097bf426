/*
 * Scales the confirmation box with unscaled tweens and switches the surrounding objects around
 * them. The background appears before the box grows and goes after it has shrunk, while yes and no
 * become active only once the box is at full size. Declining runs the hide tween; accepting quits
 * the app.
 */
#include "game/menus/eixt_manager.h"

#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/tween/tween_system.h"

namespace crater {

namespace {

constexpr float kBoxSeconds = 0.5f;

} // namespace

void EixtManager::setActive(const engine::Ref<engine::Object>& target, bool active) {
    if (engine::Object* o = target.get()) o->setActive(active);
}

void EixtManager::showExitPanel() {
    setActive(BackGround, true);
    engine::Object* box = ExitPanel.get();
    if (!box) return;
    // The tween can outlast this component, so the callback holds a ref and checks it instead of
    // capturing this.
    auto self = object().getComponentRef<EixtManager>();
    engine::tweensOf(world())
        .scale(*box, 1.0f, kBoxSeconds)
        .ease(engine::Ease::OutBounce)
        .unscaled()
        .onComplete([self] {
            if (EixtManager* me = self.get()) {
                me->setActive(me->YesBtn, true);
                me->setActive(me->NoBtn, true);
            }
        });
}

void EixtManager::hideExitPanel() {
    engine::Object* box = ExitPanel.get();
    if (!box) return;
    auto self = object().getComponentRef<EixtManager>();
    engine::tweensOf(world())
        .scale(*box, 0.0f, kBoxSeconds)
        .ease(engine::Ease::InBounce)
        .unscaled()
        .onComplete([self] {
            // The background and buttons stay active until the box has shrunk to nothing, half a
            // second after the call.
            if (EixtManager* me = self.get()) {
                me->setActive(me->BackGround, false);
                me->setActive(me->YesBtn, false);
                me->setActive(me->NoBtn, false);
            }
        });
}

void EixtManager::ExitYesBtn() {
    engine::Device::quit();
}

void EixtManager::ExitNoBtn() {
    hideExitPanel();
}

} // namespace crater
