/*
 * Picks the failure line from the state the HUD and timer are in when the panel comes on.
 */
#include "game/progression/failure_reason.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/progression/timer_script.h"
#include "game/progression/ui_manager.h"

namespace crater {

void FailureReason::onActivate() {
    if (auto* text = ReasonText.get()) text->setText(reason());
}

const std::string& FailureReason::reason() const {
    UIManager* ui = UIManager::Instance.get();
    engine::Object* bar = ui ? ui->healthBar.get() : nullptr;
    auto* health = bar ? bar->getComponent<engine::Image>() : nullptr;
    // Tested before the timer, so a full bar wins even if the time has also run out. A missing bar
    // or timer just skips its test.
    if (health && health->fillAmount() >= 1.0f) return SparedHitReason;
    auto* timer = world().findComponent<TimerScript>(true);
    if (timer && timer->timeLeft <= 0.0f) return TimeUpReason;
    return OtherReason;
}

} // namespace crater
