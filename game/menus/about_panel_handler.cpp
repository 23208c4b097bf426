/*
 * Runs the logo and back button through scale chains that ignore the time scale. Closing reverses
 * the opening order and leaves the menu and banner work to the end of the chain.
 */
#include "game/menus/about_panel_handler.h"

#include "game/ads/monetization_manager.h"
#include "game/menus/main_menu_handler.h"
#include "game/shell/click_effect.h"
#include "game/shell/tween_chain.h"

namespace crater {

namespace {

constexpr float kStepSeconds = 0.25f;
constexpr float kBackButtonScale = 0.8f;

} // namespace

void AboutPanelHandler::OpenAboutPanel() {
    chainScales(world(), {{Logo, 1.0f, kStepSeconds}, {BackButton, kBackButtonScale, kStepSeconds}},
                engine::Ease::OutBounce, true);
}

void AboutPanelHandler::CloseAboutButton() {
    chainScales(world(), {{BackButton, 0.0f, kStepSeconds}, {Logo, 0.0f, kStepSeconds}},
                engine::Ease::OutBounce, true, [] {
                    // Both instances are looked up when the chain ends, so either may be missing
                    // by then.
                    if (MainMenuHandler* menu = MainMenuHandler::Instance.get()) menu->shareBackButton();
                    if (MonetizationManager* ads = MonetizationManager::instance.get()) ads->HideBigBanner();
                });
    // Outside the callback, so the click sounds as the closing starts.
    playClickEffect();
}

} // namespace crater
