/*
 * Recolours the text on its own object every frame from the time left on the level's timer.
 */
#include "game/progression/countdown_warning.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/progression/timer_script.h"

namespace crater {

// The original colour must be saved before onFrame first overwrites it.
void CountdownWarning::onCreate() {
    if (auto* text = object().getComponent<engine::Text>()) normal_ = text->color();
}

void CountdownWarning::onFrame() {
    auto* text = object().getComponent<engine::Text>();
    auto* timer = world().findComponent<TimerScript>(true);
    if (!text || !timer) return;
    text->setColor(timer->timeLeft <= WarnFrom ? WarnColor : normal_);
}

} // namespace crater
