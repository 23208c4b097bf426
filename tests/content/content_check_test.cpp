#include "engine/data/scene_loader.h"
#include "tests/support/scenario.h"
#include "tools/content_format/content_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
const fs::path kContent = fs::path(CRATER_SOURCE_DIR) / "content";
const char* const kGames[] = {"planets", "escape"};

// The ids of a kind ("scenes", "templates") that a game sees: its own and the shell's.
std::vector<std::string> idsOf(const std::string& game, const std::string& kind) {
    std::set<std::string> ids;
    for (const auto& folder : {kContent / game / kind, kContent / "shell" / kind}) {
        if (!fs::exists(folder)) continue;
        for (auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".json") ids.insert(entry.path().stem().string());
    }
    return {ids.begin(), ids.end()};
}

crater::Options optionsOf(const std::string& game) {
    crater::Options options;
    options.game = game;
    return options;
}

// Every scene each game ships, its own and the shell's, builds with no content error.
TEST(Content, EverySceneLoadsWithoutError) {
    ASSERT_FALSE(idsOf("planets", "scenes").empty());
    for (const char* game : kGames) {
        for (const auto& name : idsOf(game, "scenes")) {
            crater::testing::Scenario s(optionsOf(game));
            std::vector<std::shared_ptr<engine::Object>> roots;
            EXPECT_TRUE(s.game().loader().buildScene(name, roots)) << game << " " << name;
            EXPECT_EQ(s.game().loader().errorsOfLastBuild(), 0)
                << game << " " << name << ": " << ::testing::PrintToString(s.log().texts());
        }
    }
}

// True when the data reaches objects around it by a path from the scene root ("/UIManager"): such a
// template is checked through the scenes that place it.
bool bindsToItsScene(const nlohmann::ordered_json& j) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if ((it.key() == "ref" || it.key() == "target") && it.value().is_string() &&
                it.value().get<std::string>().starts_with('/'))
                return true;
            if (bindsToItsScene(it.value())) return true;
        }
    } else if (j.is_array()) {
        for (const auto& v : j)
            if (bindsToItsScene(v)) return true;
    }
    return false;
}

// Every spawn template each game ships, its own and the shell's, builds with no content error.
TEST(Content, EveryTemplateLoadsWithoutError) {
    for (const char* game : kGames) {
        for (const auto& id : idsOf(game, "templates")) {
            crater::testing::Scenario s(optionsOf(game));
            std::string error;
            auto t = s.game().assets().get<engine::SpawnTemplate>(id, error);
            ASSERT_TRUE(t) << game << " " << id << ": " << error;
            if (bindsToItsScene(t->data)) continue;
            EXPECT_TRUE(s.game().loader().buildTemplate(*t)) << game << " " << id;
            EXPECT_EQ(s.game().loader().errorsOfLastBuild(), 0)
                << game << " " << id << ": " << ::testing::PrintToString(s.log().texts());
        }
    }
}

std::vector<fs::path> contentJsonFiles() {
    std::vector<fs::path> files;
    for (auto& entry : fs::recursive_directory_iterator(kContent))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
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
