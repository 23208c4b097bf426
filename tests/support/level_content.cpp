/*
 * Assembles a content folder for one game in the temp directory, linking the real files and
 * writing only the stub and Boot scenes itself.
 */
#include "tests/support/level_content.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace crater::testing {
namespace {

namespace fs = std::filesystem;

std::string bootScene(const std::vector<std::string>& clips) {
    std::string source = R"({"type": "AudioClipsSource")";
    // Clip "Tap" adds `, "Tap": {"asset": "Tap"}`. Names go in unescaped, so they must not contain
    // quotes or backslashes.
    for (const auto& clip : clips)
        source += ", \"" + clip + R"(": {"asset": ")" + clip + "\"}";
    return R"({"objects": [{"name": "Services", "components": [
        {"type": "GameManager", "GData": {"asset": "GameData"}, "SelectedLevel": 1, "SelectedMode": 1},
        {"type": "SaveData", "G_Data": {"asset": "GameData"}},
        )" +
           source + "}]}]}";
}

} // namespace

std::string makeLevelContent(const std::string& game, const std::vector<std::string>& clips) {
    const fs::path real = fs::path(CRATER_SOURCE_DIR) / "content";
    const fs::path root =
        fs::temp_directory_path() / ("crater-" + game + "-level-content-" + std::to_string(::getpid()));
    // Removes the links of an earlier folder, not the real content they point to.
    fs::remove_all(root);
    const fs::path scenes = root / game / "scenes";
    fs::create_directories(scenes);
    fs::create_directory_symlink(real / "shell", root / "shell");
    // A game may lack some of these folders; the check avoids dangling links.
    for (const char* sub : {"data", "templates", "ui"})
        if (fs::exists(real / game / sub)) fs::create_directory_symlink(real / game / sub, root / game / sub);
    // Linked singly, because the scenes folder must be a real one to take the written scenes.
    fs::create_symlink(real / game / "scenes" / "GamePlay.json", scenes / "GamePlay.json");
    for (const char* stub : {"Loading", "MainMenu"})
        std::ofstream(scenes / (std::string(stub) + ".json")) << R"({"objects": []})";
    std::ofstream(scenes / "Boot.json") << bootScene(clips);
    return root.string();
}

} // namespace crater::testing
