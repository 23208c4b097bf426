#include "tests/support/crater_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using crater::testing::runCrater;

// A fresh data folder whose saved game has every ad switch on, with desktop networks that take their
// time and fill only some primary loads.
fs::path freshFolder(int run) {
    fs::path dir = fs::temp_directory_path() /
                   ("crater-deterministic-" + std::to_string(getpid()) + "-" + std::to_string(run));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "prefs.json")
        << R"({"gameDatakey": "{\"MenuAd\": true, \"LevelAd\": true, \"CompAd\": true, \"FailAd\": true, )"
           R"(\"HomeAd\": true, \"PauseAd\": true, \"RestartAd\": true, \"BannerAd\": true, \"AppOpenAd\": true}"})";
    std::ofstream(dir / "ads.json") << R"({"delay": 0.5, "primary": {"fill": 0.75}})";
    return dir;
}

// A player who meets every kind of ad: the app-open ad on the menu, the primary interstitial after
// Play, a rewarded video watched to its end, the secondary interstitial when a level starts, the pause
// panel's interstitial, and the one on the way home, over which the menu's app-open ad is refused.
constexpr const char* kScript = "wait 12.5\ntap-if AdCloseButton\nwait 0.5\ntap PlayButton\n"
                                "wait 0.5\ntap-if AdCloseButton\nwait 2.5\ntap Reward2\nwait 5.5\n"
                                "tap-if AdCloseButton\nwait 1\ntap Level2\nwait 0.5\ntap-if AdCloseButton\n"
                                "wait 4\ntap PauseButton\nwait 2\ntap-if AdCloseButton\nwait 0.5\n"
                                "tap MainMenuButton\nwait 1\ntap-if AdCloseButton\nwait 2\nquit\n";

TEST(DeterministicRun, OneScriptWithEveryAdSwitchOnPrintsTheSameLogTwice) {
    // No configuration server and no address to reach: the run contacts nobody outside it.
    const std::string noServer = "none";
    crater::testing::CraterRun runs[2];
    for (int i = 0; i < 2; ++i) {
        fs::path dir = freshFolder(i);
        std::ofstream(dir / "run.script") << kScript;
        runs[i] = runCrater("--headless --seconds 60 --data-dir " + dir.string() + " --config-url " +
                            noServer + " --script " + (dir / "run.script").string());
        fs::remove_all(dir);
        ASSERT_EQ(runs[i].status, 0) << runs[i].output;
    }
    EXPECT_EQ(runs[0].output, runs[1].output);
    for (const char* line : {" info App open ad full screen content opened.\n", " info First Loaded\n",
                             " info Watching Ad\n", " info Secondary Ads Showing Ad\n",
                             " error App open ad failed to open full screen content with error : another "
                             "ad is on screen\n"})
        EXPECT_NE(runs[0].output.find(line), std::string::npos) << line << runs[0].output;
}

} // namespace
