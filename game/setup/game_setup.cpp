#include "game/setup/game_setup.h"

#include "engine/data/asset_store.h"
#include "engine/data/registry.h"
#include "game/audio/audio_types.h"
#include "game/core/core_types.h"
#include "game/core/game_data.h"

namespace crater {

void registerGameTypes(engine::Registry& registry) {
    registerCoreTypes(registry);
    registerAudioTypes(registry);
}

void installGame(engine::World&, engine::AssetStore& assets, const GameSettings& settings) {
    addGameDataLoader(assets, settings.contentDir);
}

} // namespace crater
