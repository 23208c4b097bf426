#include "game/progression/level_failed_handler.h"

#include "game/core/game_manager.h"
#include "game/progression/button_fill.h"
#include "game/progression/service_calls.h"

namespace crater {

void levelFailedHandler::AppearBtns() {
    auto self = object().getComponentRef<levelFailedHandler>();
    fillButton(MainMenuBtn.get(), 0.2f, [self] {
        auto* h = self.get();
        if (!h) return;
        fillButton(h->RestartBtn.get(), 0.25f, [] {
            auto* gm = GameManager::Instance.get();
            if (gm && gm->GData && gm->GData->FailAd) showInterstitial();
        });
    });
}

} // namespace crater
