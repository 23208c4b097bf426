/*
 * Starts a bar tween and a separate wait on the first frame. The scene change depends on the wait
 * alone, so a missing bar or image does not hold up the menu.
 */
#include "game/startup/splash_loading.h"

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"

namespace crater {

namespace {

constexpr float kFillSeconds = 5.0f;
constexpr float kMenuRealDelay = 5.0f;

} // namespace

void SplashLoading::onFirstFrame() {
    engine::Object* bar = LoadingBar.get();
    if (auto* image = bar ? bar->getComponent<engine::Image>() : nullptr)
        engine::tweensOf(world()).value(*image, image->fillAmount(), 1.0f, kFillSeconds,
                                        [image](float v) { image->setFillAmount(v); });
    startSequence(openMenu());
}

engine::Sequence SplashLoading::openMenu() {
    // Counted in real time, so a changed time scale does not move the menu's opening.
    co_await engine::WaitRealSeconds{kMenuRealDelay};
    world().loadScene("MainMenu");
}

} // namespace crater
