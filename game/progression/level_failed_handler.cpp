/*
 * Fills the main menu button, then the restart button, and last checks whether to ask for an
 * interstitial.
 */
#include "game/progression/level_failed_handler.h"

#include "game/core/game_manager.h"
#include "game/progression/service_calls.h"
#include "game/shell/image_fill.h"

namespace crater {

void levelFailedHandler::AppearBtns() {
    auto self = object().getComponentRef<levelFailedHandler>();
    fillImage(MainMenuBtn.get(), 1.0f, 0.2f, [self] {
        auto* h = self.get();
        if (!h) return;
        // Captures nothing because it reads only the game manager, so it does not depend on this
        // component still existing.
        fillImage(h->RestartBtn.get(), 1.0f, 0.25f, [] {
            auto* gm = GameManager::Instance.get();
            if (gm && gm->GData && gm->GData->FailAd) showInterstitial();
        });
    });
}

} // namespace crater
