/*
 * Opens with a chain of nested callbacks: the logo's scale tween, then the Facebook, YouTube and
 * Twitter fills, then the back button. Closing shrinks the box first and resets the rest in one
 * callback. A missing logo or box makes the matching call do nothing.
 */
#include "game/menus/info_pannel_handler.h"

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/shell/image_fill.h"

namespace crater {

namespace {

constexpr float kLogoScale = 1.3f;
constexpr float kLogoSeconds = 0.25f;
constexpr float kFillSeconds = 0.2f;
constexpr float kCloseSeconds = 0.5f;
constexpr float kEmptySeconds = 0.1f;

} // namespace

void InfoPannelHandler::activateBack(bool active) {
    if (engine::Object* back = BackBtn.get()) back->setActive(active);
}

void InfoPannelHandler::InfoPannelOpening() {
    engine::Object* logo = CompanyLogo.get();
    if (!logo) return;
    auto self = object().getComponentRef<InfoPannelHandler>();
    engine::tweensOf(world())
        .scale(*logo, kLogoScale, kLogoSeconds)
        .ease(engine::Ease::OutBounce)
        .onComplete([self] {
            // Each step looks the component up again through the ref, so the chain stops if it has
            // gone in the meantime.
            InfoPannelHandler* me = self.get();
            if (!me) return;
            fillImage(me->FaceBookBtn.get(), 1.0f, kFillSeconds, [self] {
                InfoPannelHandler* a = self.get();
                if (!a) return;
                fillImage(a->YoutubeBtn.get(), 1.0f, kFillSeconds, [self] {
                    InfoPannelHandler* b = self.get();
                    if (!b) return;
                    fillImage(b->TwitterBtn.get(), 1.0f, kFillSeconds, [self] {
                        // The back button comes last, about 0.25 + 3 × 0.2 = 0.85 seconds after
                        // opening starts.
                        if (InfoPannelHandler* c = self.get()) c->activateBack(true);
                    });
                });
            });
        });
}

void InfoPannelHandler::InfoPannelClose() {
    engine::Object* box = SharePanel.get();
    if (!box) return;
    auto self = object().getComponentRef<InfoPannelHandler>();
    engine::tweensOf(world())
        .scale(*box, 0.0f, kCloseSeconds)
        .ease(engine::Ease::InOutBack)
        .onComplete([self] {
            InfoPannelHandler* me = self.get();
            if (!me) return;
            engine::Object* box = me->SharePanel.get();
            // The box's parent is what gets deactivated, and only after the shrink, so the
            // animation stays visible.
            if (engine::Object* panel = box ? box->parent() : nullptr) panel->setActive(false);
            // The three buttons empty side by side, not in turn, ready to be filled from zero at
            // the next opening.
            fillImage(me->FaceBookBtn.get(), 0.0f, kEmptySeconds);
            fillImage(me->YoutubeBtn.get(), 0.0f, kEmptySeconds);
            fillImage(me->TwitterBtn.get(), 0.0f, kEmptySeconds);
            me->activateBack(false);
        });
}

} // namespace crater
