#include "engine/data/content_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A game folder in front of the shared folder: the game's file hides the shell's, the shell's own
// files are found, and a file that neither has is expected in the first folder.
TEST(ContentFolders, TheFirstFolderThatHasTheFileWins) {
    auto root = fs::temp_directory_path() / ("crater_content_folders_" + std::to_string(::getpid()));
    fs::create_directories(root / "game/scenes");
    fs::create_directories(root / "shell/scenes");
    for (const char* file :
         {"game/scenes/GamePlay.json", "shell/scenes/GamePlay.json", "shell/scenes/Splash.json"})
        std::ofstream(root / file) << "{}";
    engine::ContentFolders content({(root / "game").string(), (root / "shell").string()});

    EXPECT_EQ(content.find("scenes/GamePlay.json"), (root / "game/scenes/GamePlay.json").string());
    EXPECT_EQ(content.find("scenes/Splash.json"), (root / "shell/scenes/Splash.json").string());
    EXPECT_EQ(content.find("scenes/Nowhere.json"), (root / "game/scenes/Nowhere.json").string());
    EXPECT_EQ(content.findAll("scenes/GamePlay.json").size(), 2u);
    EXPECT_TRUE(content.findAll("scenes").empty()); // folders are not files
    fs::remove_all(root);
}

} // namespace
