/*
 * Starts a sequence on the first frame that waits 4.5 seconds and then activates four objects,
 * skipping empty refs.
 */
#include "game/menus/cross_pro_handler.h"

namespace crater {

namespace {

constexpr float kRevealRealSeconds = 4.5f;

void show(const engine::Ref<engine::Object>& target) {
    if (engine::Object* o = target.get()) o->setActive(true);
}

} // namespace

void CrossProHandler::onFirstFrame() {
    startSequence(RunCrosspromo());
}

engine::Sequence CrossProHandler::RunCrosspromo() {
    // Real time lets the delay run on while the game is paused.
    co_await engine::WaitRealSeconds{kRevealRealSeconds};
    show(IconImage);
    show(PlayButton);
    show(ADBtn);
    show(Text);
}

} // namespace crater
