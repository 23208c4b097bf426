/*
 * Scales the settings contents in one after another, and out in reverse before handing over to the
 * main menu.
 */
#include "game/menus/setting_panel_handler.h"

#include "game/ads/monetization_manager.h"
#include "game/menus/main_menu_handler.h"
#include "game/shell/click_effect.h"
#include "game/shell/tween_chain.h"

namespace crater {

namespace {

constexpr float kStepSeconds = 0.25f;
// The back button rests at 0.8 of full size, unlike the switches, which go to 1.
constexpr float kBackButtonScale = 0.8f;

} // namespace

// Called by the main menu once the box has arrived; four steps of 0.25 seconds take 1 second.
void SettingPanelHandler::OpenSettingPanel() {
    chainScales(world(),
                {{Sound, 1.0f, kStepSeconds},
                 {Music, 1.0f, kStepSeconds},
                 {Vibration, 1.0f, kStepSeconds},
                 {BackButton, kBackButtonScale, kStepSeconds}},
                engine::Ease::OutBack, true);
}

void SettingPanelHandler::CloseSettingPanel() {
    chainScales(world(),
                {{BackButton, 0.0f, kStepSeconds},
                 {Vibration, 0.0f, kStepSeconds},
                 {Music, 0.0f, kStepSeconds},
                 {Sound, 0.0f, kStepSeconds}},
                engine::Ease::OutBack, true, [] {
                    // Runs after the last switch is gone, so the box never closes around visible
                    // contents.
                    if (MainMenuHandler* menu = MainMenuHandler::Instance.get()) menu->SettingBackButtn();
                    if (MonetizationManager* ads = MonetizationManager::instance.get()) ads->HideBigBanner();
                });
    playClickEffect();
}

} // namespace crater
