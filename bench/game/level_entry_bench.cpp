// Entering a level as a player does, in a hidden window on the real clock: from the press on a level
// button through "Loading" to the first second of play. The time is the slowest frame of that span
// (stepped, drawn and swapped); a fresh renderer and data folder each time, so nothing made before
// counts. Run under Xvfb, e.g. `xvfb-run -a -s "-screen 0 1920x1920x24" bench_game`.
#include "app/content_textures.h"
#include "app/game_world.h"
#include "app/scene_renderer.h"
#include "bench/game/bench_window.h"
#include "engine/input/input_system.h"
#include "engine/render/render_device.h"
#include "engine/render/window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60;
// The level buttons pop in and settle within this long of the screen opening.
constexpr int kSettleFrames = 150;
constexpr double kPlayedSeconds = 1.0;
constexpr double kGiveUpSeconds = 20.0;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

struct Entry {
    double slowestFrame = 0;
    int frames = 0;
    bool played = false;
};

// From a settled level selection: press the level button and play on until a second into the level.
Entry enterLevel(engine::Window& window, engine::RenderDevice& device, glm::ivec2 size,
                 const std::string& dataDir) {
    crater::SceneRenderer renderer(device);
    const crater::Options run = crater::bench::gameOptions("planets", size.x, size.y, dataDir);
    // As the windowed run does.
    renderer.prepareTextures(
        [folders = crater::contentFolders(run)] { return crater::texturesNamedIn(folders); });
    crater::GameWorld game(run);
    auto& world = game.world();
    auto& input = engine::inputOf(world);
    world.setScreenSize(glm::vec2(size));
    input.setScreenSize(glm::vec2(size));
    auto frame = [&](double delta, auto feed) {
        input.beginFrame();
        feed(input);
        world.step(delta);
        renderer.draw(world, size);
        window.swap();
    };
    auto none = [](engine::InputState&) {};
    world.loadFirstScene("Splash");
    frame(kFrame, none);
    world.loadScene("LevelSelection");
    for (int i = 0; i < kSettleFrames; ++i)
        frame(kFrame, none);
    Entry entry;
    std::optional<glm::vec2> button = game.screenPointOf("Level1");
    if (!button) return entry;
    bool pressed = false;
    std::optional<double> playStart;
    double delta = kFrame;
    const double start = world.time().realTime();
    while (world.time().realTime() - start < kGiveUpSeconds) {
        const auto frameStart = Clock::now();
        frame(delta, [&](engine::InputState& in) {
            in.mouseMove(*button);
            in.mouseButton(0, !pressed, *button);
        });
        pressed = true;
        delta = seconds(Clock::now() - frameStart);
        entry.slowestFrame = std::max(entry.slowestFrame, delta);
        ++entry.frames;
        if (!playStart && world.activeScene().name() == "GamePlay") playStart = world.time().realTime();
        if (playStart && world.time().realTime() - *playStart >= kPlayedSeconds) {
            entry.played = true;
            break;
        }
    }
    return entry;
}

void BM_LevelEntrySlowestFrame(benchmark::State& state) {
    const glm::ivec2 size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto gl = crater::bench::openGlWindow(state, size.x, size.y);
    if (!gl.device) return;
    const auto dataDir = std::filesystem::temp_directory_path() / "crater-bench-level-entry";
    double frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dataDir);
        Entry entry = enterLevel(*gl.window, *gl.device, size, dataDir.string());
        if (!entry.played) {
            state.SkipWithError("level 1 was not entered from its button");
            return;
        }
        state.SetIterationTime(entry.slowestFrame);
        frames += entry.frames;
    }
    std::filesystem::remove_all(dataDir);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelEntrySlowestFrame)
    ->Args({1280, 720})
    ->Args({720, 1280})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace
