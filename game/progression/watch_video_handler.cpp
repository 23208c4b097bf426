/*
 * Runs the rewarded-video offer: RewardVideoOpener shows the watch button and, two real seconds
 * later, the refusal button. Refusing hands the scales to chainScales, whose callback ends in
 * fallThrough, where the level is failed through UIManager. Waits and opening tweens use real
 * time, so the offer works while game time is stopped.
 */
#include "game/progression/watch_video_handler.h"

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/progression/ui_manager.h"
#include "game/shell/panel_pop.h"
#include "game/shell/tween_chain.h"

namespace crater {

using engine::Ease;

void WatchVideoHandler::RewardVideoOpener() {
    startSequence(openSequence());
}

engine::Sequence WatchVideoHandler::openSequence() {
    if (auto* watch = WatchVideoBtn.get()) {
        watch->setActive(true);
        engine::tweensOf(world()).scale(*watch, 1.0f, 0.25f).ease(Ease::OutBounce).unscaled();
    }
    co_await engine::WaitRealSeconds{2.0f};
    if (auto* noThanks = NoThanksBtn.get()) {
        noThanks->setActive(true);
        engine::tweensOf(world()).scale(*noThanks, 0.8f, 0.25f).ease(Ease::OutBounce).unscaled();
    }
}

void WatchVideoHandler::NoThanksBtnClicked() {
    engine::Object* panel = WatchVideoPannel.get();
    // A missing panel or box becomes an empty ref in the list below, so the two buttons are still
    // handled.
    engine::Object* box = panel ? panelBox(*panel) : nullptr;
    auto self = object().getComponentRef<WatchVideoHandler>();
    chainScales(
        world(),
        {{NoThanksBtn, 0.0f, 0.25f, Ease::OutBounce},
         {WatchVideoBtn, 0.0f, 0.25f, Ease::OutBounce},
         {box ? box->ref() : engine::Ref<engine::Object>(), 0.0f, 0.25f, Ease::InBounce}},
        Ease::OutBounce, true,
        [self] {
            if (auto* h = self.get()) h->fallThrough();
        },
        [self] { return static_cast<bool>(self); });
}

void WatchVideoHandler::fallThrough() {
    // Game time is restored before the failed panel is asked for, and the offer is deactivated
    // first so the two do not overlap.
    world().time().setTimeScale(1.0f);
    if (auto* panel = WatchVideoPannel.get()) panel->setActive(false);
    if (auto* ui = UIManager::Instance.get()) ui->OnLevelFailedPannelShow();
}

} // namespace crater
