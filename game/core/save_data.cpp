/*
 * Moves the shared record to and from the preference store as JSON text under one key. The first
 * keeper registers itself, survives scene changes and loads at once; saving happens when
 * SaveDataLocally is called. Both directions need G_Data to be set and log an error without it.
 */
#include "game/core/save_data.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_system.h"
#include "game/core/game_data_json.h"

namespace crater {

namespace {

// Past this size the text is no saved game of ours; the console gets its start only.
constexpr std::size_t kLoggedTextLimit = 1u << 20;

// A text of exactly 1048576 bytes is still logged whole; one byte more gives the first 256 bytes
// and the total size.
std::string loggedText(const std::string& text) {
    if (text.size() <= kLoggedTextLimit) return text;
    return text.substr(0, 256) + "... (" + std::to_string(text.size()) + " bytes)";
}

} // namespace

void SaveData::onCreate() {
    if (Instance) {
        // A later copy goes without touching the record, which already holds this run's state.
        object().destroy();
        return;
    }
    Instance = engine::Ref<SaveData>(std::static_pointer_cast<SaveData>(shared_from_this()));
    world().keepAcrossScenes(object());
    // G_Data has to be assigned before this point, or the stored game is not applied at creation.
    UpdateDataLocally();
}

void SaveData::UpdateDataLocally() {
    engine::PreferenceStore& prefs = engine::prefsOf(world());
    std::optional<std::string> text = prefs.getString(GameDataKey);
    if (!text) {
        engine::Log::info("No Saved Data Found");
        return;
    }
    if (!hasRecord("load")) return;
    std::string error;
    // A refusal partway leaves the members already applied in the record. The text is logged below
    // in either case.
    if (!applyGameDataJson(*G_Data, *text, error))
        engine::Log::error("Saved game could not be read: " + error);
    engine::Log::info("Save Data is " + loggedText(*text));
}

void SaveData::SaveDataLocally() {
    if (!hasRecord("save")) return;
    std::string text = gameDataToJson(*G_Data);
    engine::PreferenceStore& prefs = engine::prefsOf(world());
    prefs.setString(GameDataKey, text);
    // Success is reported only after the flush, as setString alone does not confirm the write.
    if (!prefs.flush()) {
        engine::Log::error("Game data could not be saved");
        return;
    }
    engine::Log::info("Game Saved Data" + text);
}

bool SaveData::hasRecord(const char* what) const {
    if (G_Data) return true;
    engine::Log::error(std::string("SaveData cannot ") + what + ": no game record is set");
    return false;
}

} // namespace crater
