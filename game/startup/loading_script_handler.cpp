/*
 * Starts a background load of the gameplay scene on the first frame, then checks it once per frame
 * until it reports that it is done.
 */
#include "game/startup/loading_script_handler.h"

#include "engine/core/world.h"

namespace crater {

void LoadingScriptHandler::onFirstFrame() {
    startSequence(loadGamePlay());
}

engine::Sequence LoadingScriptHandler::loadGamePlay() {
    std::shared_ptr<engine::BackgroundLoad> load = world().loadSceneInBackground("GamePlay");
    while (!load->done) {
        [[maybe_unused]] const float progress = load->progress;
        co_await engine::NextFrame{};
    }
}

} // namespace crater
