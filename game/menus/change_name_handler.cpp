/*
 * Reads the typed name, then either shows the warning and leaves the panel open, or passes the
 * name to the main menu and pops the panel out.
 */
#include "game/menus/change_name_handler.h"

#include "game/menus/main_menu_handler.h"
#include "game/shell/panel_pop.h"

namespace crater {

namespace {

constexpr PanelPop kNamePopOut{0.0f, 0.25f, engine::Ease::InOutBack, false};

} // namespace

void ChangeNameHandler::showWarning(bool shown) {
    if (engine::Text* warning = WarningText.get()) warning->object().setActive(shown);
}

void ChangeNameHandler::SetNamePannel() {
    // A missing input text counts as an empty name and also raises the warning.
    const std::string name = InputText ? InputText->text() : std::string();
    if (name.empty()) {
        showWarning(true);
        return;
    }
    // Clears the warning left by an earlier empty attempt.
    showWarning(false);
    if (MainMenuHandler* menu = MainMenuHandler::Instance.get()) menu->UpdatePlayerName(name);
    CloseNamePannel();
}

void ChangeNameHandler::CloseNamePannel() {
    if (engine::Object* panel = ChangeNamePannel.get()) popOut(*panel, {}, kNamePopOut);
}

} // namespace crater
