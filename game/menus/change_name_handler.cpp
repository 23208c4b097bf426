#include "game/menus/change_name_handler.h"

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/menus/main_menu_handler.h"

namespace crater {

namespace {

constexpr float kCloseSeconds = 0.25f;

} // namespace

void ChangeNameHandler::showWarning(bool shown) {
    if (engine::Text* warning = WarningText.get()) warning->object().setActive(shown);
}

void ChangeNameHandler::SetNamePannel() {
    const std::string name = InputText ? InputText->text() : std::string();
    if (name.empty()) {
        showWarning(true);
        return;
    }
    showWarning(false);
    if (MainMenuHandler* menu = MainMenuHandler::Instance.get()) menu->UpdatePlayerName(name);
    CloseNamePannel();
}

void ChangeNameHandler::CloseNamePannel() {
    engine::Object* panel = ChangeNamePannel.get();
    engine::Object* box = panel ? panel->child(0) : nullptr;
    if (!box) return;
    engine::Ref<engine::Object> panelRef = ChangeNamePannel;
    engine::tweensOf(world())
        .scale(*box, 0.0f, kCloseSeconds)
        .ease(engine::Ease::InOutBack)
        .onComplete([panelRef] {
            if (engine::Object* p = panelRef.get()) p->setActive(false);
        });
}

} // namespace crater
