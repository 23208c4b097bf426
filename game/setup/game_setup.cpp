#include "game/setup/game_setup.h"

#include "engine/data/asset_store.h"
#include "engine/data/registry.h"

namespace crater {

void registerGameTypes(engine::Registry&) {}

void installGame(engine::World&, engine::AssetStore&, const GameSettings&) {}

} // namespace crater
