#include "game/menus/info_pannel_handler.h"

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"

namespace crater {

namespace {

constexpr float kLogoScale = 1.3f;
constexpr float kLogoSeconds = 0.25f;
constexpr float kFillSeconds = 0.2f;
constexpr float kCloseSeconds = 0.5f;
constexpr float kEmptySeconds = 0.1f;

} // namespace

void InfoPannelHandler::fill(const engine::Ref<engine::Object>& button, float to, float duration,
                             std::function<void()> done) {
    engine::Object* holder = button.get();
    engine::Image* image = holder ? holder->getComponent<engine::Image>() : nullptr;
    if (!image) {
        if (done) done();
        return;
    }
    engine::tweensOf(world())
        .value(*image, image->fillAmount(), to, duration, [image](float v) { image->setFillAmount(v); })
        .onComplete([done = std::move(done)] {
            if (done) done();
        });
}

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
            InfoPannelHandler* me = self.get();
            if (!me) return;
            me->fill(me->FaceBookBtn, 1.0f, kFillSeconds, [self] {
                InfoPannelHandler* a = self.get();
                if (!a) return;
                a->fill(a->YoutubeBtn, 1.0f, kFillSeconds, [self] {
                    InfoPannelHandler* b = self.get();
                    if (!b) return;
                    b->fill(b->TwitterBtn, 1.0f, kFillSeconds, [self] {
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
            if (engine::Object* panel = box ? box->parent() : nullptr) panel->setActive(false);
            me->fill(me->FaceBookBtn, 0.0f, kEmptySeconds, {});
            me->fill(me->YoutubeBtn, 0.0f, kEmptySeconds, {});
            me->fill(me->TwitterBtn, 0.0f, kEmptySeconds, {});
            me->activateBack(false);
        });
}

} // namespace crater
