#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The scenes a headless run of the real executable activated, in order, from its standard output.
std::vector<std::string> scenesOfRun(const std::string& args) {
    const std::string cmd = std::string(CRATER_BINARY_DIR) + "/app/crater " + args + " 2>/dev/null";
    std::vector<std::string> scenes;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return scenes;
    std::array<char, 4096> buf;
    while (fgets(buf.data(), buf.size(), p)) {
        std::string line = buf.data();
        if (!line.empty() && line.back() == '\n') line.pop_back();
        // "<time> scene <Name>": the second word is the kind of line.
        auto at = line.find(' ');
        if (at != std::string::npos && line.compare(at, 7, " scene ") == 0)
            scenes.push_back(line.substr(at + 7));
    }
    pclose(p);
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
