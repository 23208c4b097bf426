/*
 * Turns the game record into one flat JSON object and back. A single table pairs each key with a
 * pointer to its field, and both directions walk or search that table, so they agree on names. The
 * pointer's type, held in a variant, selects the overload that writes, reads or describes the
 * value. Reading changes the caller's record as it goes, with no rollback.
 */
#include "game/core/game_data_json.h"

#include "engine/prefs/json_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <variant>

namespace crater {

namespace {

using Json = nlohmann::ordered_json;
using Member = std::variant<int GameData::*, float GameData::*, bool GameData::*,
                            std::optional<std::string> GameData::*, std::string GameData::*>;

// The variant's alternative fixes the JSON type the key accepts. A new field type needs an
// alternative in Member plus a valueText, a readInto and a Names overload; std::visit does not
// compile while one is missing.
struct FieldSlot {
    std::string_view key;
    Member member;
};

// Declaration order is the saved order; "name" and "hideFlags" close the object.
const std::array<FieldSlot, 33> kSlots{{
    {"LevelCompleted", &GameData::LevelCompleted},
    {"LevelMode2", &GameData::LevelMode2},
    {"TotalScores", &GameData::TotalScores},
    {"Cash", &GameData::Cash},
    {"Coins", &GameData::Coins},
    {"PlayerName", &GameData::PlayerName},
    {"SetPlayerName", &GameData::SetPlayerName},
    {"HasLookPin", &GameData::HasLookPin},
    {"MouseSensitivity", &GameData::MouseSensitivity},
    {"Music", &GameData::Music},
    {"Sounds", &GameData::Sounds},
    {"MenuAd", &GameData::MenuAd},
    {"LevelAd", &GameData::LevelAd},
    {"CompAd", &GameData::CompAd},
    {"FailAd", &GameData::FailAd},
    {"HomeAd", &GameData::HomeAd},
    {"PauseAd", &GameData::PauseAd},
    {"RestartAd", &GameData::RestartAd},
    {"BannerAd", &GameData::BannerAd},
    {"AppOpenAd", &GameData::AppOpenAd},
    {"AppID", &GameData::AppID},
    {"AppOpen", &GameData::AppOpen},
    {"Banner", &GameData::Banner},
    {"BigBan", &GameData::BigBan},
    {"Inter1", &GameData::Inter1},
    {"Inter2", &GameData::Inter2},
    {"Inter3", &GameData::Inter3},
    {"Reward", &GameData::Reward},
    {"SecondaryID", &GameData::SecondaryID},
    {"RateUs", &GameData::RateUs},
    {"MoreGames", &GameData::MoreGames},
    {"name", &GameData::name},
    {"hideFlags", &GameData::hideFlags},
}};

// A saved game is one flat object; anything deeper or bigger is not ours.
constexpr engine::JsonLimits kSavedGameLimits{.maxBytes = 1u << 20, .maxDepth = 8};

// The valueText overloads give the JSON spelling of one field, and each form is one that the
// readInto overload of the same type accepts.
std::string valueText(const GameData& d, int GameData::*m) {
    return std::to_string(d.*m);
}
std::string valueText(const GameData& d, float GameData::*m) {
    return engine::formatFloatShortest(d.*m);
}
std::string valueText(const GameData& d, bool GameData::*m) {
    return d.*m ? "true" : "false";
}
std::string valueText(const GameData& d, std::string GameData::*m) {
    return engine::jsonQuote(d.*m);
}
// An unset text is written as null and an empty one as a quoted empty string, so the two stay
// distinct after loading.
std::string valueText(const GameData& d, std::optional<std::string> GameData::*m) {
    return (d.*m) ? engine::jsonQuote(*(d.*m)) : "null";
}

// Whole numbers only: 5 is accepted, while 5.0 parses as a floating-point number and is refused.
// The readInto overloads leave the field untouched when they return false.
bool readInto(GameData& d, int GameData::*m, const Json& j) {
    if (!j.is_number_integer()) return false;
    // Unsigned values are compared as unsigned first. Read as signed, 18446744073709551615 would
    // become -1 and slip through the range check; here it is refused, as is 2147483648.
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        d.*m = static_cast<int>(u);
        return true;
    }
    auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    d.*m = static_cast<int>(v);
    return true;
}

bool readInto(GameData& d, float GameData::*m, const Json& j) {
    if (!j.is_number()) return false;
    // Anything below half an ulp past the largest float still rounds to it.
    const double largest = std::numeric_limits<float>::max();
    // The largest float is 2^128 - 2^104 and its spacing is 2^104, so half a step is 2^103. The
    // sum, 2^128 - 2^103, is exact in a double.
    const double limit = largest + std::ldexp(1.0, 103);
    double v = j.get<double>();
    // The limit itself is refused, because a tie there would round to infinity.
    if (!std::isfinite(v) || std::fabs(v) >= limit) return false;
    // Clamping keeps the cast in range, since converting a double beyond the largest float is
    // undefined. So 3.4028235e38, a little above that float, is stored as the largest float, while
    // 3.5e38 was refused above.
    d.*m = static_cast<float>(std::clamp(v, -largest, largest));
    return true;
}

bool readInto(GameData& d, bool GameData::*m, const Json& j) {
    if (!j.is_boolean()) return false;
    d.*m = j.get<bool>();
    return true;
}

bool readInto(GameData& d, std::string GameData::*m, const Json& j) {
    if (!j.is_string()) return false;
    d.*m = j.get<std::string>();
    return true;
}

// Null is a valid value here and clears a text set earlier; the plain string overload refuses it.
bool readInto(GameData& d, std::optional<std::string> GameData::*m, const Json& j) {
    if (j.is_null()) {
        (d.*m).reset();
        return true;
    }
    if (!j.is_string()) return false;
    d.*m = j.get<std::string>();
    return true;
}

// The size test comes first because std::equal takes only the start of b and would read past a
// shorter one. The casts matter as well: std::tolower is undefined for negative char values.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The whole table is searched for an exact key before case is ignored, so an exact match wins
// wherever it stands. "cash" finds Cash on the second pass; null means an unknown key.
const FieldSlot* findSlot(std::string_view key) {
    for (const auto& slot : kSlots)
        if (slot.key == key) return &slot;
    for (const auto& slot : kSlots)
        if (sameIgnoringCase(slot.key, key)) return &slot;
    return nullptr;
}

const char* typeName(const Member& member) {
    struct Names {
        const char* operator()(int GameData::*) const { return "an integer"; }
        const char* operator()(float GameData::*) const { return "a number"; }
        const char* operator()(bool GameData::*) const { return "true or false"; }
        const char* operator()(std::string GameData::*) const { return "a string"; }
        const char* operator()(std::optional<std::string> GameData::*) const { return "a string or null"; }
    };
    return std::visit(Names{}, member);
}

} // namespace

std::string gameDataToJson(const GameData& data) {
    std::string out = "{";
    for (const auto& slot : kSlots) {
        // Past the opening brace the length exceeds 1, so each member but the first gets a comma
        // before it.
        if (out.size() > 1) out += ',';
        out += engine::jsonQuote(slot.key);
        out += ':';
        out += std::visit([&](auto member) { return valueText(data, member); }, slot.member);
    }
    out += '}';
    return out;
}

bool applyGameDataJson(GameData& data, std::string_view text, std::string& error) {
    // On failure the record has not been touched yet, neither here nor at the object check below.
    auto doc = engine::parseJson(text, kSavedGameLimits, error);
    if (!doc) return false;
    if (!doc->is_object()) {
        error = "the saved game is not a JSON object";
        return false;
    }
    // Members apply in the order of the text, so when "Cash" and "cash" both occur they reach the
    // same field and the later one stays.
    for (const auto& item : doc->items()) {
        const FieldSlot* slot = findSlot(item.key());
        const auto& value = item.value();
        if (!slot) continue;
        bool ok = std::visit([&](auto member) { return readInto(data, member, value); }, slot->member);
        if (!ok) {
            // The message uses the table's spelling of the key, not the one in the text.
            error = "member '" + std::string(slot->key) + "' must be " + typeName(slot->member);
            return false;
        }
    }
    return true;
}

} // namespace crater
