#pragma once

#include <string>

namespace engine {
class PreferenceStore;
}

namespace crater {

// The best star rating of each level, kept in the preference store apart from the saved game: one
// key per mode ("level_stars_1", "level_stars_2"), nine digits 0 to 3 separated by commas.
class StarRecord {
  public:
    static constexpr int kLevels = 9;

    static std::string key(int mode);
    // The best rating of the level, 0 when none is stored or the stored text is unreadable.
    static int stars(const engine::PreferenceStore& prefs, int mode, int level);
    // Keeps the rating when it beats the stored one and flushes the store; returns the best.
    static int keep(engine::PreferenceStore& prefs, int mode, int level, int stars);
};

} // namespace crater
