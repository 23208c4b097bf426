/*
 * Rebuilds the shape list from the world's tags each frame and shows the complete panel after a
 * delay, at most once per component.
 */
#include "game/planet/shapes_mesh_handler.h"

#include "engine/core/world.h"
#include "game/progression/ui_manager.h"

namespace crater {

void ShapesMeshHandler::onFirstFrame() {
    world().time().setTimeScale(1.0f);
}

void ShapesMeshHandler::onFrame() {
    Meshes.clear();
    world().findAllTagged("shape", found_);
    for (auto* shape : found_)
        Meshes.push_back(shape->ref());
    MeshesCount = static_cast<int>(Meshes.size());
}

void ShapesMeshHandler::ActivateLevelComplete() {
    if (Complete) return;
    startSequence(completeLater());
}

engine::Sequence ShapesMeshHandler::completeLater() {
    co_await engine::WaitSeconds{3.0f};
    // Tested again after the wait: two calls within three seconds both start a sequence, and only
    // the first to wake may show the panel.
    if (Complete) co_return;
    Complete = true;
    if (auto* ui = UIManager::Instance.get()) ui->OnLevelCompletePannelShow();
}

} // namespace crater
