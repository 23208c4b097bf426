/*
 * Enters the game record as an asset type and the manager and save keeper as named types, pairing
 * each text name with a member pointer so fields and operations can be reached by name.
 */
#include "game/core/core_types.h"

#include "engine/data/registry.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"

namespace crater {

// The strings are independent of the C++ identifiers: renaming a member leaves them valid, while
// changing a string changes the registered name.
void registerCoreTypes(engine::Registry& registry) {
    registry.asset<GameData>("game record");
    registry.type<GameManager>("GameManager")
        .field("GData", &GameManager::GData)
        .field("SelectedLevel", &GameManager::SelectedLevel)
        .field("SelectedMode", &GameManager::SelectedMode)
        .field("Vibration", &GameManager::Vibration)
        .op("ChangeScene", &GameManager::ChangeScene);
    registry.type<SaveData>("SaveData")
        .field("G_Data", &SaveData::G_Data)
        .op("SaveDataLocally", &SaveData::SaveDataLocally)
        .op("UpdateDataLocally", &SaveData::UpdateDataLocally);
}

} // namespace crater
