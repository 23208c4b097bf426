/*
 * Stores star ratings as one comma-separated row per mode and changes them by reading, editing and
 * rewriting the whole row. stars and keep both check the mode and level first, then go through
 * parse; keep also goes through format, which writes the layout parse expects.
 */
#include "game/progression/star_record.h"

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"

#include <array>

namespace crater {
namespace {

using Row = std::array<int, StarRecord::kLevels>;

bool validLevel(int mode, int level) {
    return (mode == 1 || mode == 2) && level >= 1 && level <= StarRecord::kLevels;
}

// Reads "3,2,0,...": a digit 0 to 3 per level. Anything else is logged and counts as no stars.
Row parse(const std::string& text, const std::string& key) {
    // Starts at all zeros, so a short row leaves its later levels at 0 and an empty text, as on a
    // first run, gives no warning.
    Row row{};
    std::size_t level = 0;
    bool bad = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Digits sit at even positions and commas at odd ones: "3,2,0" has its digits at 0, 2 and
        // 4.
        if (i % 2 == 1) {
            bad = bad || c != ',';
            continue;
        }
        if (c < '0' || c > '3' || level >= row.size()) {
            bad = true;
            continue;
        }
        row[level++] = c - '0';
    }
    if (bad) engine::Log::warning("Star ratings under '" + key + "' are unreadable in part: '" + text + "'");
    return row;
}

std::string format(const Row& row) {
    std::string text;
    for (int stars : row) {
        if (!text.empty()) text += ',';
        text += static_cast<char>('0' + stars);
    }
    return text;
}

} // namespace

std::string StarRecord::key(int mode) {
    return "level_stars_" + std::to_string(mode);
}

int StarRecord::stars(const engine::PreferenceStore& prefs, int mode, int level) {
    if (!validLevel(mode, level)) return 0;
    auto text = prefs.getString(key(mode));
    return text ? parse(*text, key(mode))[static_cast<std::size_t>(level - 1)] : 0;
}

int StarRecord::keep(engine::PreferenceStore& prefs, int mode, int level, int stars) {
    // A mode other than 1 or 2, or a level outside 1 to 9, writes nothing.
    if (!validLevel(mode, level)) return 0;
    Row row = parse(prefs.getString(key(mode), ""), key(mode));
    int& best = row[static_cast<std::size_t>(level - 1)];
    // An equal or lower rating leaves the store untouched: 2 stars on a level holding 3 returns 3.
    // The caller passes at most 3, the highest digit parse accepts.
    if (stars <= best) return best;
    best = stars;
    prefs.setString(key(mode), format(row));
    prefs.flush();
    return best;
}

} // namespace crater
