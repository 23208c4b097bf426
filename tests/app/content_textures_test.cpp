/*
 * Checks which texture names are collected from content folders. The first test writes a small
 * content tree of its own into a temporary folder and compares the whole list; the second reads
 * the shipped content and looks for two names. The fixture clears its folder before and after each
 * test.
 */
#include "app/content_textures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ContentTexturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        root_ = fs::temp_directory_path() / ("crater-content-textures-" + std::to_string(getpid()));
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string write(const std::string& folder, const std::string& relative, const std::string& text) {
        const fs::path file = root_ / folder / relative;
        fs::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before anything reads it.
        std::ofstream(file) << text;
        // Returns the content folder, not the file written, because that is what ContentFolders is
        // given.
        return (root_ / folder).string();
    }

    fs::path root_;
};

// The textures of materials and effects, each once, from scenes and templates of every folder; a file
// that does not read as JSON and any other folder add nothing.
TEST_F(ContentTexturesTest, FindsEachNamedTextureOnceAcrossFolders) {
    // The mesh name sphere:5 has the look of a texture name but must not be listed.
    const std::string game = write("game", "scenes/A.json", R"({"objects": [{"components": [
        {"type": "Sky", "material": {"texture": "stars:3"}},
        {"type": "MeshView", "mesh": "sphere:5", "material": {"texture": "planet:Ice:2"}}]}]})");
    write("game", "templates/b.json", R"({"components": [{"type": "ParticleEffect", "texture": "dot"},
        {"type": "MeshView", "material": {"texture": "stars:3"}}]})");
    write("game", "templates/broken.json", R"({"texture": "crater")");
    // This folder holds neither scenes nor templates, so planet:Lava:1 must not turn up.
    write("game", "data/GameData.json", R"({"texture": "planet:Lava:1"})");
    const std::string shell = write("shell", "scenes/C.json", R"({"objects": [{"components": [
        {"type": "MeshView", "material": {"texture": "planet:Ice:2"}},
        {"type": "MeshView", "material": {"texture": "crater"}}]}]})");

    const auto specs = crater::texturesNamedIn(engine::ContentFolders(std::vector<std::string>{game, shell}));

    // The comparison includes order, which is that of first sight: two names from scene A, then
    // dot from template b, then crater. The second stars:3 and planet:Ice:2 are dropped.
    EXPECT_EQ(specs, (std::vector<std::string>{"stars:3", "planet:Ice:2", "dot", "crater"}));
}

TEST_F(ContentTexturesTest, TheShippedPlanetGameNamesItsSkyAndPlanets) {
    const std::string content = std::string(CRATER_SOURCE_DIR) + "/content";
    const auto specs = crater::texturesNamedIn(
        engine::ContentFolders(std::vector<std::string>{content + "/planets", content + "/shell"}));

    EXPECT_NE(std::find(specs.begin(), specs.end(), "stars:11"), specs.end());
    EXPECT_NE(std::find(specs.begin(), specs.end(), "planet:Earth:11"), specs.end());
}

} // namespace
