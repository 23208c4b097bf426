#include "tests/support/crater_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The scenes a headless run of the real executable activated, in order, from its standard output.
std::vector<std::string> scenesOfRun(const std::string& args) {
    std::vector<std::string> scenes;
    for (const auto& line : crater::testing::runCrater(args).lines) {
        // "<time> scene <Name>": the second word is the kind of line.
        auto at = line.find(' ');
        if (at != std::string::npos && line.compare(at, 7, " scene ") == 0)
            scenes.push_back(line.substr(at + 7));
    }
    return scenes;
}

// A player's script from the first screen: wait out the splash, press Play, press the first level.
TEST(ScriptedRun, PlayAndTheFirstLevelReachTheLevelThroughLoading) {
    const fs::path dir = fs::temp_directory_path() / ("crater-menus-script-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path script = dir / "run.script";
    std::ofstream(script) << "wait 12.5\ntap PlayButton\nwait 2.5\ntap Level1\nwait 2\nquit\n";
    const auto scenes =
        scenesOfRun("--headless --seconds 30 --data-dir " + dir.string() + " --script " + script.string());
    fs::remove_all(dir);
    EXPECT_EQ(scenes,
              (std::vector<std::string>{"Splash", "MainMenu", "LevelSelection", "Loading", "GamePlay"}));
}

} // namespace
