/*
 * Drives the pause panel's buttons in and out and stops game time once they are in. Opening runs a
 * chain of button scales that ends in pause. Closing sets a flag, cancels those tweens and runs
 * the chain backwards, then pops the panel's box out and brings the HUD back. The steps run from
 * tween callbacks, so each goes through a ref to the component and does nothing once it is gone.
 */
#include "game/progression/pause_pannel_handler.h"

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "game/core/game_manager.h"
#include "game/progression/level_stage.h"
#include "game/progression/service_calls.h"
#include "game/progression/ui_manager.h"
#include "game/shell/panel_pop.h"
#include "game/shell/tween_chain.h"

namespace crater {
namespace {

// Null when the UI manager or its panel is absent; closeBox handles both.
engine::Object* pausePanel() {
    auto* ui = UIManager::Instance.get();
    return ui ? ui->PausePannel.get() : nullptr;
}

constexpr float kButtonScale = 0.8f;
constexpr float kButtonInSeconds = 0.25f;
constexpr float kButtonOutSeconds = 0.1f;
constexpr PanelPop kBoxPopOut{0.0f, 0.25f, engine::kDefaultEase, true};

} // namespace

void PausePannelHandler::OnPausePannelOpen() {
    auto self = object().getComponentRef<PausePannelHandler>();
    chainScales(
        world(),
        {{MainMenu, kButtonScale, kButtonInSeconds},
         {Restart, kButtonScale, kButtonInSeconds},
         {Resume, kButtonScale, kButtonInSeconds}},
        engine::Ease::OutBounce, true,
        [self] {
            if (auto* h = self.get()) h->pause();
        },
        [self] { return self && self->opening(); });
}

// A resume pressed while the buttons were still coming in wins: the game keeps running.
void PausePannelHandler::pause() {
    if (!opening()) return;
    auto* gm = GameManager::Instance.get();
    if (gm && gm->GData && gm->GData->PauseAd) showInterstitial();
    // Time stops only here, after the buttons are in, so a close during the opening chain leaves
    // the game running.
    world().time().setTimeScale(0.0f);
}

void PausePannelHandler::OnPausePannelClose() {
    // Set before anything else, so that an opening chain still under way can no longer end in a
    // pause.
    closing_ = true;
    auto& tweens = engine::tweensOf(world());
    // An opening tween left running would pull the same button's scale against the closing one.
    // Unset buttons are skipped.
    for (auto* button : {Resume.get(), Restart.get(), MainMenu.get()})
        if (button) tweens.cancelAll(*button);
    auto self = object().getComponentRef<PausePannelHandler>();
    // Reverse of the opening order: Resume goes first and MainMenu last.
    chainScales(
        world(),
        {{Resume, 0.0f, kButtonOutSeconds},
         {Restart, 0.0f, kButtonOutSeconds},
         {MainMenu, 0.0f, kButtonOutSeconds}},
        engine::Ease::OutBounce, true,
        [self] {
            if (auto* h = self.get()) h->closeBox();
        },
        [self] { return static_cast<bool>(self); });
}

void PausePannelHandler::closeBox() {
    engine::Object* panel = pausePanel();
    engine::Object* box = panel ? panelBox(*panel) : nullptr;
    // With no box to animate, the panel is switched off directly and the HUD returns at once, so
    // closing still completes.
    if (!box) {
        if (panel) panel->setActive(false);
        reopenHud();
        return;
    }
    // Stops any tween still running on the box, such as its entrance, before the pop-out starts.
    engine::tweensOf(world()).cancelAll(*box);
    auto self = object().getComponentRef<PausePannelHandler>();
    popOut(
        *panel,
        [self] {
            if (auto* h = self.get()) h->reopenHud();
        },
        kBoxPopOut);
}

void PausePannelHandler::reopenHud() {
    auto* stage = LevelStage::Current.get();
    auto* hud = stage ? stage->hudRoot() : nullptr;
    // Switches the canvas component on, not the HUD object. With no stage or HUD this is skipped,
    // but the banner is still hidden.
    if (auto* canvas = hud ? hud->getComponent<engine::Canvas>() : nullptr) canvas->setEnabled(true);
    hideBigBanner();
}

} // namespace crater
