// The scene loader building arbitrary JSON documents as a run builds scenes: the game world of the app,
// every engine and game type registered, templates, sprites and records read from the shipped content
// folders of one of the games.
#include "app/game_world.h"
#include "engine/data/scene_loader.h"
#include "engine/prefs/json_text.h"
#include "fuzz/scratch_path.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One data folder per process, emptied for every input so no saved state carries over.
const fs::path& dataFolder() {
    static const fs::path path = scratchPath("scene");
    return path;
}

// Inputs of odd length play in the escape game, the others in the planet game: both games' templates
// and records are reached, and an input always plays the same way.
crater::Options runOptions(std::size_t inputSize) {
    crater::Options o;
    o.game = inputSize % 2 == 1 ? "escape" : "planets";
    o.headless = true;
    o.dataDir = dataFolder().string();
    o.contentDir = CRATER_CONTENT_DIR;
    o.firstScene = "Fuzz";
    return o;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto doc = engine::parseJson(std::string_view(reinterpret_cast<const char*>(data), size),
                                 engine::JsonLimits{8u << 20, 128}, error);
    if (!doc) return 0;
    std::error_code ec;
    fs::remove_all(dataFolder(), ec);
    fs::create_directories(dataFolder());
    crater::GameWorld game(runOptions(size));
    // Built detached, as for a template clone, and dropped without being placed.
    {
        std::vector<std::shared_ptr<engine::Object>> roots;
        game.loader().buildDocument(*doc, "scenes/Fuzz.json", roots);
    }
    // Loaded as the scene and played: objects start and update, the first root goes.
    engine::World& world = game.world();
    engine::SceneLoader& loader = game.loader();
    world.setSceneBuilder(
        [&](engine::World&, const std::string&, std::vector<std::shared_ptr<engine::Object>>& roots) {
            return loader.buildDocument(*doc, "scenes/Fuzz.json", roots);
        });
    if (!game.start()) return 0;
    world.step(1.0 / 60.0);
    if (!world.activeScene().roots().empty()) world.destroy(*world.activeScene().roots().front());
    world.step(1.0 / 60.0);
    return 0;
}
