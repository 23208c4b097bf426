/*
 * Asks the system that Follows names for its current choice each frame, then lights the mark at
 * that index and darkens the others. An unknown word, a missing system or an index past the list
 * leaves no mark on.
 */
#include "game/weapons/choice_marks.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/progression/ui_manager.h"
#include "game/weapons/instantiator.h"
#include "game/weapons/switch_lasers_script.h"

namespace crater {

void ChoiceMarks::onFrame() {
    const std::optional<int> chosen = choice();
    for (std::size_t i = 0; i < Marks.size(); ++i)
        if (engine::Object* mark = Marks[i].get()) {
            const bool on = chosen && static_cast<int>(i) == *chosen;
            // Compares first, so setActive runs only for marks whose state changes.
            if (mark->activeOwn() != on) mark->setActive(on);
        }
}

std::optional<int> ChoiceMarks::choice() const {
    if (Follows == "laser") {
        if (auto* lasers = SwitchLasersScript::Instance.get()) return lasers->count;
    } else if (Follows == "bomb") {
        if (auto* thrower = world().findComponent<Instantiator>(true)) return thrower->currentBomb;
    } else if (Follows == "slowmotion") {
        auto* ui = UIManager::Instance.get();
        if (ui && ui->ScaleTimed) return 0;
    }
    return std::nullopt;
}

} // namespace crater
