/*
 * Starts a value tween on an image's fill and returns at once; the callback is what tells the
 * caller that the fill has ended.
 */
#include "game/shell/image_fill.h"

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"

namespace crater {

void fillImage(engine::Object* holder, float to, float duration, std::function<void()> done) {
    auto* image = holder ? holder->getComponent<engine::Image>() : nullptr;
    if (!image) {
        if (done) done();
        return;
    }
    // The image can go while the tween runs, so the setter looks it up again at each step.
    auto target = holder->getComponentRef<engine::Image>();
    engine::tweensOf(holder->world())
        .value(*image, image->fillAmount(), to, duration,
               [target](float v) {
                   if (auto* i = target.get()) i->setFillAmount(v);
               })
        .onComplete([done = std::move(done)] {
            if (done) done();
        });
}

} // namespace crater
