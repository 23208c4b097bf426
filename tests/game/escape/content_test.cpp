/*
 * Checks that scene data alone can build the escape components. The first test gathers the type
 * names found in the fixture scenes' JSON, builds and plays each scene through playRoom, then
 * looks up kEscapeTypes both in the type registry and among the gathered names. The second hands
 * the loader an inline document with one bad state name and checks the error count, the log text
 * and the fields that still loaded.
 */
#include "engine/data/scene_loader.h"
#include "game/escape/enemy_script.h"
#include "tests/game/escape/escape_room.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace crater::testing {
namespace {

// These must match the registered names and the "type" values in the scene JSON letter for letter,
// so a spelling such as EnemeyMovement can't be changed here alone. A new component goes unchecked
// until its name is added.
const char* const kEscapeTypes[] = {"EnemyScript",        "EnemeyMovement", "EnemyDirection",
                                    "ChangeDot",          "PlayerManager",  "GrabThingsScript",
                                    "ItemToGrab",         "PicableScript",  "InventoryPannelManager",
                                    "CCTVCameraHandling", "BabyController", "MarkerControllerScript",
                                    "FirstCatch",         "FirstEnter",     "JumpScarsController",
                                    "ObjectiveHandler",   "HelpManager",    "FadeIn",
                                    "eyeOpener"};

// Recurses through objects and arrays, so a type is found at any depth. Whatever string sits under
// a "type" key is taken, component or not; extra names don't matter because the set is only
// searched for known ones.
void collectTypes(const engine::Json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        if (j.contains("type") && j["type"].is_string()) out.insert(j["type"].get<std::string>());
        for (const auto& [key, value] : j.items())
            collectTypes(value, out);
    } else if (j.is_array()) {
        for (const auto& value : j)
            collectTypes(value, out);
    }
}

std::vector<std::string> fixtureScenes() {
    std::vector<std::string> names;
    // Each entry of the folder counts as a scene. The stem drops the extension, and the test adds
    // ".json" again when it opens the file under EscapeContent::dir().
    for (const auto& entry : std::filesystem::directory_iterator(std::string(CRATER_SOURCE_DIR) +
                                                                 "/tests/game/escape/fixtures/scenes"))
        names.push_back(entry.path().stem().string());
    // Directory iteration has no fixed order; sorting keeps the scenes in the same sequence on
    // every machine.
    std::sort(names.begin(), names.end());
    return names;
}

// Every escape component is registered and placed in a fixture scene, and the fixtures build with no
// content error and play a while with no error line.
TEST(EscapeContentTest, EveryComponentLoadsFromSceneData) {
    std::set<std::string> placed;
    for (const auto& name : fixtureScenes()) {
        SCOPED_TRACE(name);
        std::ifstream in(EscapeContent::dir() + "/scenes/" + name + ".json");
        collectTypes(engine::Json::parse(in), placed);
        auto room = playRoom(name);
        ASSERT_TRUE(room);
        EXPECT_EQ(room->game().loader().errorsOfLastBuild(), 0);
        room->run(1.0);
        for (const auto& line : room->log().lines())
            EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
    Scenario s;
    for (const char* type : kEscapeTypes) {
        EXPECT_TRUE(s.game().registry().findType(type)) << type;
        EXPECT_TRUE(placed.count(type)) << type << " is in no fixture scene";
    }
}

// A wrong value in a field is reported with its place and the rest of the object still loads.
TEST(EscapeContentTest, AWrongStateNameIsAContentError) {
    Scenario s;
    std::vector<std::shared_ptr<engine::Object>> roots;
    auto doc = engine::Json::parse(R"({"objects": [{"name": "Enemy", "components": [
        {"type": "EnemyScript", "currentState": "Sleeping", "decisionDelay": 2},
        {"type": "EnemyScript", "currentState": 1}]}]})");
    s.game().loader().buildDocument(doc, "Inline", roots);
    // Only "Sleeping" is an error. The number 1 is accepted as an index into the listed names,
    // counted from 0, which gives Chasing for the second component.
    EXPECT_EQ(s.game().loader().errorsOfLastBuild(), 1);
    EXPECT_TRUE(s.log().contains("Content error in Inline: Enemy: EnemyScript.currentState: expected one of "
                                 "Patrolling, Chasing, Catch, Idle"));
    auto parts = roots.front()->getComponents<EnemyScript>();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->currentState, EnemyStates::Patrolling);
    EXPECT_FLOAT_EQ(parts[0]->decisionDelay, 2.0f);
    EXPECT_EQ(parts[1]->currentState, EnemyStates::Chasing);
}

} // namespace
} // namespace crater::testing
