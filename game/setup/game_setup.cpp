/*
 * Connects the game to the engine in two separate steps. One function passes the type registry to
 * each module's own registration, so a new module needs its call added there; the other equips a
 * run with the game data loader and, when the settings hold one, a configuration address.
 */
#include "game/setup/game_setup.h"

#include "engine/core/world.h"
#include "engine/data/asset_store.h"
#include "engine/data/registry.h"
#include "game/ads/ads_types.h"
#include "game/audio/audio_types.h"
#include "game/core/core_types.h"
#include "game/core/game_data.h"
#include "game/escape/escape_types.h"
#include "game/menus/menus_types.h"
#include "game/planet/planet_types.h"
#include "game/progression/progression_types.h"
#include "game/progression/selection_types.h"
#include "game/startup/remote_config_override.h"
#include "game/startup/screens_types.h"
#include "game/startup/startup_types.h"
#include "game/weapons/weapons_types.h"

namespace crater {

void registerGameTypes(engine::Registry& registry) {
    registerCoreTypes(registry);
    registerAudioTypes(registry);
    registerAdsTypes(registry);
    registerStartupTypes(registry);
    registerMenusTypes(registry);
    registerScreensTypes(registry);
    registerSelectionTypes(registry);
    registerProgressionTypes(registry);
    registerPlanetTypes(registry);
    registerWeaponsTypes(registry);
    registerEscapeTypes(registry);
}

void installGame(engine::World& world, engine::AssetStore& assets, const GameSettings& settings) {
    addGameDataLoader(assets, settings.contentDir);
    // ServerCalling takes the mere presence of this system as the sign to ignore its own JsonURL,
    // so it is added only when an address was given.
    if (settings.configUrl) world.addSystem(std::make_shared<RemoteConfigOverride>(*settings.configUrl));
}

} // namespace crater
