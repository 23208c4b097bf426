/*
 * Supplies the starting game record: the path is looked up once at registration, and a loader
 * reads and parses the file when the asset is asked for.
 */
#include "game/core/game_data.h"

#include "engine/core/log.h"
#include "engine/data/asset_store.h"
#include "game/core/game_data_json.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace crater {

namespace {

// Never returns null. A text refused at some member leaves the values read before it in place and
// the struct's defaults in the rest.
std::shared_ptr<GameData> loadShippedRecord(const std::string& path) {
    auto record = std::make_shared<GameData>();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::error("Game record " + path + " is missing; starting from zero values");
        return record;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (!applyGameDataJson(*record, text.str(), error))
        engine::Log::error("Game record " + path + " is unreadable: " + error);
    return record;
}

} // namespace

void addGameDataLoader(engine::AssetStore& assets, const engine::ContentFolders& content) {
    std::string path = content.find("data/GameData.json");
    assets.addLoader<GameData>(
        [path](const std::string& id, std::string& error) -> std::shared_ptr<GameData> {
            // Only the one id is served; any other gets null and a reason in error.
            if (id != kGameDataAssetId) {
                error = "no game record named '" + id + "'";
                return nullptr;
            }
            return loadShippedRecord(path);
        });
}

} // namespace crater
