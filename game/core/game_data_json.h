#pragma once

#include "game/core/game_data.h"

#include <string>
#include <string_view>

namespace crater {

// The saved-game text of the record: one compact JSON object, a member per field in declaration
// order, then "name" and "hideFlags".
std::string gameDataToJson(const GameData& data);

// Applies a saved-game text onto the record in place. Members are matched to fields by exact name,
// else ignoring letter case; unknown members are ignored; absent ones leave their field alone. Stops
// at the first member of the wrong type: members before it keep their new values. Returns false with
// a one-line reason when the text is not such an object or a member was refused.
bool applyGameDataJson(GameData& data, std::string_view text, std::string& error);

} // namespace crater
