/*
 * Chains three image fills, each started by the one before, and finishes with a log line and an
 * optional interstitial.
 */
#include "game/progression/level_complete_handler.h"

#include "engine/core/log.h"
#include "game/core/game_manager.h"
#include "game/progression/service_calls.h"
#include "game/shell/image_fill.h"

namespace crater {

void LevelCompleteHandler::AppearBtns() {
    auto self = object().getComponentRef<LevelCompleteHandler>();
    // Each callback runs later and looks the component up again through `self`; once it is gone,
    // the chain stops and no interstitial is asked for.
    fillImage(MainMenuBtn.get(), 1.0f, 0.2f, [self] {
        auto* h = self.get();
        if (!h) return;
        fillImage(h->RestartBtn.get(), 1.0f, 0.25f, [self] {
            auto* h = self.get();
            if (!h) return;
            fillImage(h->NextLevelBtn.get(), 1.0f, 0.3f, [self] {
                if (auto* h = self.get()) h->appeared();
            });
        });
    });
}

void LevelCompleteHandler::appeared() {
    engine::Log::info("Buttons Appeared ");
    auto* gm = GameManager::Instance.get();
    if (gm && gm->GData && gm->GData->CompAd) showInterstitial();
}

} // namespace crater
