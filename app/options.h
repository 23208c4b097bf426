#pragma once

#include <optional>
#include <string>
#include <vector>

namespace crater {

// The runner's command line.
struct Options {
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
    std::string contentDir;
    std::string firstScene = "Splash";
};

// Parses argv; on a bad option returns nullopt and sets error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

} // namespace crater
