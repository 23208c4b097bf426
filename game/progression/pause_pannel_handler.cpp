#include "game/progression/pause_pannel_handler.h"

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "game/core/game_manager.h"
#include "game/progression/level_stage.h"
#include "game/progression/service_calls.h"
#include "game/progression/ui_manager.h"

namespace crater {
namespace {

engine::Object* pausePanel() {
    auto* ui = UIManager::Instance.get();
    return ui ? ui->PausePannel.get() : nullptr;
}

} // namespace

void PausePannelHandler::OnPausePannelOpen() {
    if (!opening()) return;
    openStep(MainMenu.get(), &PausePannelHandler::openRestart);
}

void PausePannelHandler::openStep(engine::Object* button, void (PausePannelHandler::*next)()) {
    if (!opening()) return;
    if (!button) {
        (this->*next)();
        return;
    }
    auto self = object().getComponentRef<PausePannelHandler>();
    engine::tweensOf(world())
        .scale(*button, 0.8f, 0.25f)
        .ease(engine::Ease::OutBounce)
        .unscaled()
        .onComplete([self, next] {
            if (auto* h = self.get()) (h->*next)();
        });
}

void PausePannelHandler::openRestart() {
    openStep(Restart.get(), &PausePannelHandler::openResume);
}

void PausePannelHandler::openResume() {
    openStep(Resume.get(), &PausePannelHandler::pause);
}

// A resume pressed while the buttons were still coming in wins: the game keeps running.
void PausePannelHandler::pause() {
    if (!opening()) return;
    auto* gm = GameManager::Instance.get();
    if (gm && gm->GData && gm->GData->PauseAd) showInterstitial();
    world().time().setTimeScale(0.0f);
}

void PausePannelHandler::OnPausePannelClose() {
    closing_ = true;
    auto& tweens = engine::tweensOf(world());
    for (auto* button : {Resume.get(), Restart.get(), MainMenu.get()})
        if (button) tweens.cancelAll(*button);
    closeStep(Resume.get(), 0.0f, 0.1f, &PausePannelHandler::closeRestart);
}

void PausePannelHandler::closeStep(engine::Object* target, float scale, float duration,
                                   void (PausePannelHandler::*next)()) {
    if (!target) {
        (this->*next)();
        return;
    }
    auto self = object().getComponentRef<PausePannelHandler>();
    auto tween = engine::tweensOf(world()).scale(*target, scale, duration).unscaled();
    if (next != &PausePannelHandler::closed) tween.ease(engine::Ease::OutBounce);
    tween.onComplete([self, next] {
        if (auto* h = self.get()) (h->*next)();
    });
}

void PausePannelHandler::closeRestart() {
    closeStep(Restart.get(), 0.0f, 0.1f, &PausePannelHandler::closeMainMenu);
}

void PausePannelHandler::closeMainMenu() {
    closeStep(MainMenu.get(), 0.0f, 0.1f, &PausePannelHandler::closeBox);
}

void PausePannelHandler::closeBox() {
    auto* panel = pausePanel();
    auto* box = panel && panel->childCount() > 0 ? panel->child(0) : nullptr;
    if (box) engine::tweensOf(world()).cancelAll(*box);
    closeStep(box, 0.0f, 0.25f, &PausePannelHandler::closed);
}

void PausePannelHandler::closed() {
    if (auto* panel = pausePanel()) panel->setActive(false);
    auto* stage = LevelStage::Current.get();
    auto* hud = stage ? stage->hudRoot() : nullptr;
    if (auto* canvas = hud ? hud->getComponent<engine::Canvas>() : nullptr) canvas->setEnabled(true);
    hideBigBanner();
}

} // namespace crater
