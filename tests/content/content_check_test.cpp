#include "engine/data/scene_loader.h"
#include "tests/support/scenario.h"
#include "tools/content_format/content_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
const fs::path kContent = fs::path(CRATER_SOURCE_DIR) / "content";

std::vector<std::string> idsIn(const fs::path& dir) {
    std::vector<std::string> ids;
    if (!fs::exists(dir)) return ids;
    for (auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".json") ids.push_back(entry.path().stem().string());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Every shipped scene builds with no content error.
TEST(Content, EverySceneLoadsWithoutError) {
    auto scenes = idsIn(kContent / "scenes");
    ASSERT_FALSE(scenes.empty());
    for (const auto& name : scenes) {
        crater::testing::Scenario s;
        std::vector<std::shared_ptr<engine::Object>> roots;
        EXPECT_TRUE(s.game().loader().buildScene(name, roots)) << name;
        EXPECT_EQ(s.game().loader().errorsOfLastBuild(), 0)
            << name << ": " << ::testing::PrintToString(s.log().texts());
    }
}

// Every shipped spawn template builds with no content error.
TEST(Content, EveryTemplateLoadsWithoutError) {
    for (const auto& id : idsIn(kContent / "templates")) {
        crater::testing::Scenario s;
        std::string error;
        auto t = s.game().assets().get<engine::SpawnTemplate>(id, error);
        ASSERT_TRUE(t) << id << ": " << error;
        EXPECT_TRUE(s.game().loader().buildTemplate(*t)) << id;
        EXPECT_EQ(s.game().loader().errorsOfLastBuild(), 0)
            << id << ": " << ::testing::PrintToString(s.log().texts());
    }
}

std::vector<fs::path> contentJsonFiles() {
    std::vector<fs::path> files;
    for (const char* folder : {"scenes", "templates", "data", "ui"}) {
        if (!fs::exists(kContent / folder)) continue;
        for (auto& entry : fs::recursive_directory_iterator(kContent / folder))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every shipped content file is in the form the formatter writes, so diffs show only real changes.
TEST(Content, EveryFileIsCanonical) {
    const auto files = contentJsonFiles();
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        const std::string text = readText(file);
        std::string error;
        const auto canonical = content_format::format(text, error);
        const auto shown = fs::relative(file, CRATER_SOURCE_DIR).string();
        ASSERT_TRUE(canonical) << shown << ": " << error;
        EXPECT_EQ(*canonical, text) << shown << " is not in canonical form; run scripts/format-content";
    }
}

} // namespace
