/*
 * Turns the selected level into a list index, copies that entry's local pose onto the arrow and
 * starts an endless tween from there to the matching end position.
 */
#include "game/escape/help_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/escape/escape_calls.h"

namespace crater {

void HelpManager::onFirstFrame() {
    AssignHelp();
}

void HelpManager::AssignHelp() {
    const int level = selectedLevel();
    const int i = level - 1;
    // Both lists must reach the level: level 3 reads index 2 of each, so one short list is enough
    // to end in the warning.
    if (i < 0 || i >= static_cast<int>(HelpTransforms.size()) || i >= static_cast<int>(ArrowPostion.size())) {
        engine::Log::warning("No help arrow for level " + std::to_string(level));
        return;
    }
    auto* arrow = Arrow.get();
    auto* pose = HelpTransforms[static_cast<std::size_t>(i)].get();
    if (!arrow || !pose) return;
    arrow->setActive(true);
    arrow->setLocalPosition(pose->localPosition());
    arrow->setLocalRotation(pose->localRotation());
    engine::tweensOf(world())
        .move(*arrow, ArrowPostion[static_cast<std::size_t>(i)], kSwingSeconds)
        .backAndForth()
        .unscaled();
}

} // namespace crater
