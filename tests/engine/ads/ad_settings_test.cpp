/*
 * Checks how AdSettings turns JSON text, or the ads.json in a folder, into settings for the
 * primary and the secondary ad network. Values at the top level apply to both, and a block named
 * after one network overrides them for that network alone. Parsing gives usable settings even for
 * broken text, with a log line about the problem.
 */
#include "engine/ads/ad_settings.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace engine {
namespace {

struct SettingsCase {
    const char* text;
    double primaryFill, primaryDelay, secondaryFill, secondaryDelay;
    bool warns;
};

TEST(AdSettings, ReadsSharedAndPerNetworkValuesAndKeepsDefaultsForBadOnes) {
    // A number out of range is clamped without a warning, so fill 7 becomes 1.0 and delay -3
    // becomes 0.0. A value of the wrong type, or text that is no JSON object, leaves the defaults
    // of 1.0 and 0.5 and does warn.
    const SettingsCase cases[] = {
        {"{}", 1.0, 0.5, 1.0, 0.5, false},
        {R"({"fill": 0.25, "delay": 2})", 0.25, 2.0, 0.25, 2.0, false},
        {R"({"fill": 0.25, "secondary": {"fill": 0.0}})", 0.25, 0.5, 0.0, 0.5, false},
        {R"({"primary": {"delay": 0}})", 1.0, 0.0, 1.0, 0.5, false},
        {R"({"fill": 7, "delay": -3})", 1.0, 0.0, 1.0, 0.0, false},
        {R"({"delay": 1e9})", 1.0, AdSettings::kMaxDelay, 1.0, AdSettings::kMaxDelay, false},
        {R"({"fill": "half"})", 1.0, 0.5, 1.0, 0.5, true},
        {R"({"primary": []})", 1.0, 0.5, 1.0, 0.5, true},
        {R"([1, 2])", 1.0, 0.5, 1.0, 0.5, true},
        {"<html>", 1.0, 0.5, 1.0, 0.5, true},
    };
    for (const auto& c : cases) {
        // Made anew before each parse, so a warning from an earlier case cannot count for this
        // one.
        LogCapture log;
        AdSettings s = AdSettings::parse(c.text, "ads.json");
        EXPECT_DOUBLE_EQ(s.primary.fill, c.primaryFill) << c.text;
        EXPECT_DOUBLE_EQ(s.primary.delay, c.primaryDelay) << c.text;
        EXPECT_DOUBLE_EQ(s.secondary.fill, c.secondaryFill) << c.text;
        EXPECT_DOUBLE_EQ(s.secondary.delay, c.secondaryDelay) << c.text;
        EXPECT_EQ(log.containsPrefix("Ad settings ads.json: "), c.warns) << c.text;
    }
}

TEST(AdSettings, ReadsFailingIdsAndTheSecondaryInitialisationError) {
    AdSettings s = AdSettings::parse(
        R"({"primary": {"fail": ["unit-a", 3, "unit-b"]}, "secondary": {"fail": ["Rewarded_Android"], "initError": "blocked"}})",
        "ads.json");
    // The 3 in the list is not a string and is skipped; the ids around it are kept in order.
    EXPECT_EQ(s.primary.failing, (std::vector<std::string>{"unit-a", "unit-b"}));
    EXPECT_EQ(s.secondary.failing, (std::vector<std::string>{"Rewarded_Android"}));
    ASSERT_TRUE(s.secondaryInitError.has_value());
    EXPECT_EQ(*s.secondaryInitError, "blocked");
}

TEST(AdSettings, AbsentFileGivesDefaultsAndAPresentOneIsRead) {
    auto dir = std::filesystem::temp_directory_path() / ("crater-adsettings-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // Loaded before ads.json is written, so this is the case of the absent file.
    AdSettings none = AdSettings::load(dir.string());
    EXPECT_DOUBLE_EQ(none.primary.fill, 1.0);
    EXPECT_DOUBLE_EQ(none.secondary.delay, 0.5);
    std::ofstream(dir / "ads.json") << R"({"fill": 0.5})";
    EXPECT_DOUBLE_EQ(AdSettings::load(dir.string()).secondary.fill, 0.5);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace engine
