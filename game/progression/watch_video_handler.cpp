#include "game/progression/watch_video_handler.h"

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/progression/ui_manager.h"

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
    scaleThen(NoThanksBtn.get(), 0.0f, Ease::OutBounce, &WatchVideoHandler::hideWatchButton);
}

void WatchVideoHandler::scaleThen(engine::Object* target, float scale, Ease ease,
                                  void (WatchVideoHandler::*next)()) {
    if (!target) {
        (this->*next)();
        return;
    }
    auto self = object().getComponentRef<WatchVideoHandler>();
    engine::tweensOf(world()).scale(*target, scale, 0.25f).ease(ease).unscaled().onComplete([self, next] {
        if (auto* h = self.get()) (h->*next)();
    });
}

void WatchVideoHandler::hideWatchButton() {
    scaleThen(WatchVideoBtn.get(), 0.0f, Ease::OutBounce, &WatchVideoHandler::hideBox);
}

void WatchVideoHandler::hideBox() {
    auto* panel = WatchVideoPannel.get();
    auto* box = panel && panel->childCount() > 0 ? panel->child(0) : nullptr;
    scaleThen(box, 0.0f, Ease::InBounce, &WatchVideoHandler::fallThrough);
}

void WatchVideoHandler::fallThrough() {
    world().time().setTimeScale(1.0f);
    if (auto* panel = WatchVideoPannel.get()) panel->setActive(false);
    if (auto* ui = UIManager::Instance.get()) ui->OnLevelFailedPannelShow();
}

} // namespace crater
