/*
 * Shows one tutorial screen at a time, with TutorialCheck as the index of the active child of
 * TutorialScreens. Both step buttons advance it; at the last screen one wraps to the first and the
 * other stays. Closing resets the index and screens, then shrinks the box before deactivating the
 * panel.
 */
#include "game/menus/tutorial_pannel_handler.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

#include <string>

namespace crater {

namespace {

// Index of the last of five screens, counted from 0.
constexpr int kLastScreen = 4;
constexpr float kCloseSeconds = 0.35f;

} // namespace

// A missing container or child is ignored.
void TutorialPannelHandler::showScreen(int index, bool shown) {
    engine::Object* screens = TutorialScreens.get();
    if (engine::Object* screen = screens ? screens->child(index) : nullptr) screen->setActive(shown);
}

void TutorialPannelHandler::stepForward() {
    // Both calls use the old index, so the increment must follow them: from 1, screen 1 is hidden
    // and 2 shown.
    showScreen(TutorialCheck, false);
    showScreen(TutorialCheck + 1, true);
    ++TutorialCheck;
    engine::Log::info("Tutorial check if condition" + std::to_string(TutorialCheck));
}

void TutorialPannelHandler::TutorialScreenRightBtnClick() {
    if (TutorialCheck >= kLastScreen) {
        TutorialCheck = 0;
        showScreen(0, true);
        if (engine::Object* screens = TutorialScreens.get()) showScreen(screens->childCount() - 1, false);
    } else {
        stepForward();
    }
    engine::Log::info(std::to_string(TutorialCheck));
}

void TutorialPannelHandler::TutorialScreenLeftBtnClick() {
    // The last screen has nothing after it: the button stays put there.
    if (TutorialCheck >= kLastScreen) return;
    stepForward();
}

void TutorialPannelHandler::TutorialCloseBtnClick() {
    TutorialCheck = 0;
    engine::Object* screens = TutorialScreens.get();
    if (!screens) return;
    // Hides every screen, whichever was open, so the next opening starts from the first.
    for (int i = 0; i < screens->childCount(); ++i)
        showScreen(i, false);
    showScreen(0, true);
    engine::Object* box = screens->parent();
    if (!box) return;
    engine::Ref<engine::Object> panel = TutorialPannel;
    engine::tweensOf(world())
        .scale(*box, 0.0f, kCloseSeconds)
        .ease(engine::Ease::OutBack)
        .onComplete([panel] {
            if (engine::Object* p = panel.get()) p->setActive(false);
        });
}

} // namespace crater
