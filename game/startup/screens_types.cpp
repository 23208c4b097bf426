/*
 * Binds the opening-screen components to the names that scene data uses for them. Each component
 * starts its work from its own first-frame hook, so little is exposed: two fields to set and one
 * operation.
 */
#include "game/startup/screens_types.h"

#include "engine/data/registry.h"
#include "game/startup/loading.h"
#include "game/startup/loading_script_handler.h"
#include "game/startup/splash_handler.h"
#include "game/startup/splash_loading.h"
#include "game/startup/splash_progress.h"

namespace crater {

void registerScreensTypes(engine::Registry& registry) {
    registry.type<SplashHandler>("SplashHandler");
    registry.type<SplashLoading>("SplashLoading").field("LoadingBar", &SplashLoading::LoadingBar);
    registry.type<SplashProgress>("SplashProgress").field("Duration", &SplashProgress::Duration);
    registry.type<LoadingScriptHandler>("LoadingScriptHandler");
    // Exposed by name so that the overlay can also be closed ahead of its timer.
    registry.type<Loading>("Loading").op("RemovePanel", &Loading::RemovePanel);
}

} // namespace crater
