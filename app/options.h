#pragma once

#include <optional>
#include <string>
#include <vector>

namespace crater {

// The runner's command line.
struct Options {
    std::string game = "planets"; // planets or escape: which game's content and saved game
    bool headless = false;
    std::string dataDir;
    std::optional<double> seconds;
    int fps = 60;
    std::string scriptFile;
    int width = 1280;
    int height = 720;
    std::optional<std::string> configUrl;
    std::optional<double> screenshotAt;
    std::string screenshotFile;
    std::string contentDir; // the content root holding shell/ and each game's folder
    std::string firstScene = "Splash";
};

// The games one program plays: "planets" and "escape".
bool isGameName(const std::string& name);

// Parses argv; on a bad option returns nullopt and sets error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

} // namespace crater
