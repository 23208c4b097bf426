// The saved game applied onto the game record, then written and read back.
#include "game/core/game_data_json.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    crater::GameData record;
    std::string error;
    crater::applyGameDataJson(record, std::string_view(reinterpret_cast<const char*>(data), size), error);
    // Whatever the record now holds saves as text that loads into the same record.
    const std::string saved = crater::gameDataToJson(record);
    crater::GameData reloaded;
    if (!crater::applyGameDataJson(reloaded, saved, error)) std::abort();
    if (crater::gameDataToJson(reloaded) != saved) std::abort();
    return 0;
}
