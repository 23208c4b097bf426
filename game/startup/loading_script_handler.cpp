#include "game/startup/loading_script_handler.h"

#include "engine/core/world.h"

namespace crater {

void LoadingScriptHandler::onStart() {
    startSequence(loadGamePlay());
}

engine::Sequence LoadingScriptHandler::loadGamePlay() {
    std::shared_ptr<engine::AsyncLoad> load = world().loadSceneAsync("GamePlay");
    while (!load->isDone) {
        [[maybe_unused]] const float progress = load->progress;
        co_await engine::NextFrame{};
    }
}

} // namespace crater
