/*
 * Tweens a button image's fill and hands the caller's follow-up to the tween's completion, or runs
 * it directly when there is nothing to fill.
 */
#include "game/progression/button_fill.h"

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"

namespace crater {

void fillButton(engine::Object* button, float duration, std::function<void()> then) {
    auto* image = button ? button->getComponent<engine::Image>() : nullptr;
    if (!image) {
        then();
        return;
    }
    // The setter runs on later frames, so it looks the image up through a ref and skips it once
    // gone.
    auto target = button->getComponentRef<engine::Image>();
    engine::tweensOf(button->world())
        .value(*image, image->fillAmount(), 1.0f, duration,
               [target](float v) {
                   if (auto* i = target.get()) i->setFillAmount(v);
               })
        .onComplete(std::move(then));
}

} // namespace crater
