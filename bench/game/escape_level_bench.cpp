// A real escape level (level 8: the chasing enemy, the guard with its marker, a watcher, lamps, the
// lever-less rooms) stepped and drawn in a hidden window while the player walks: run under Xvfb, e.g.
// `xvfb-run -a -s "-screen 0 1280x1280x24" bench_game --benchmark_filter=Escape`. Heap allocations of
// the measured frames are counted (bench/game/allocation_counter.h).
#include "app/game_world.h"
#include "app/scene_renderer.h"
#include "bench/game/allocation_counter.h"
#include "bench/game/bench_window.h"
#include "engine/input/input_system.h"
#include "engine/input/key_codes.h"
#include "engine/render/render_device.h"
#include "engine/render/window.h"
#include "game/core/game_manager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kOpeningFrames = 600;
constexpr int kPopInFrames = 60;
// The fade in and the note after closing the objective are over within this long.
constexpr int kSettleFrames = 240;

void BM_EscapeLevelFrameStepAndDraw(benchmark::State& state) {
    int w = static_cast<int>(state.range(0));
    int h = static_cast<int>(state.range(1));
    auto gl = crater::bench::openGlWindow(state, w, h);
    if (!gl.device) return;
    crater::SceneRenderer renderer(*gl.device);
    crater::GameWorld game(crater::bench::gameOptions(
        "escape", w, h, (std::filesystem::temp_directory_path() / "crater-bench-escape").string()));
    auto& world = game.world();
    world.setScreenSize({static_cast<float>(w), static_cast<float>(h)});
    auto& input = engine::inputOf(world);
    input.setScreenSize({static_cast<float>(w), static_cast<float>(h)});
    world.loadFirstScene("Splash");
    world.step(kFrame);
    crater::GameManager::Instance->SelectedLevel = 8;
    world.loadScene("GamePlay");
    auto frame = [&](auto feed) {
        input.beginFrame();
        feed(input);
        world.step(kFrame);
        renderer.draw(world, {w, h});
        gl.window->swap();
    };
    auto none = [](engine::InputState&) {};
    // The level as a player walks it: the objective read and closed, the fade in over. Drawn as well,
    // so the level's meshes, textures and shaders are made before the measured frames.
    std::optional<glm::vec2> ok;
    for (int i = 0; i < kOpeningFrames && !ok; ++i) {
        frame(none);
        ok = game.screenPointOf("ObjectiveOkButton");
    }
    if (!ok) {
        state.SkipWithError("the level's objective panel did not open");
        return;
    }
    // The panel pops in before its button takes presses; a press may first show the whole text.
    for (int press = 0; press < 3 && ok; ++press) {
        for (int i = 0; i < kPopInFrames; ++i)
            frame(none);
        for (bool down : {true, false})
            frame([&](engine::InputState& in) {
                in.mouseMove(*ok);
                in.mouseButton(0, down, *ok);
            });
        frame(none);
        ok = game.screenPointOf("ObjectiveOkButton");
    }
    for (int i = 0; i < kSettleFrames; ++i)
        frame(none);
    if (ok) {
        state.SkipWithError("the level's objective panel did not close");
        return;
    }
    int walked = 0;
    crater::bench::FrameAllocations allocations;
    double cpu = 0;
    for (auto _ : state) {
        const double start = crater::bench::processCpuSeconds();
        input.beginFrame();
        // Walk up and down the corridor: a few seconds ahead, then back.
        bool ahead = (walked++ / 240) % 2 == 0;
        input.keyUp(ahead ? engine::keys::S : engine::keys::W);
        input.keyDown(ahead ? engine::keys::W : engine::keys::S);
        allocations.begin();
        world.step(kFrame);
        renderer.draw(world, {w, h});
        allocations.end();
        gl.window->swap();
        cpu += crater::bench::processCpuSeconds() - start;
    }
    // A level that ended (caught, seen or out of time) measured its panels, not the walk.
    if (game.screenPointOf("RestartButton")) {
        state.SkipWithError("the level ended while the player walked");
        return;
    }
    auto stats = gl.device->stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["objects"] = static_cast<double>(world.objectCount());
    // Every thread of the process (the GL driver's too), in ms per frame: steadier than the wall
    // clock on a busy machine.
    using C = benchmark::Counter;
    state.counters["allocs_per_frame"] = C(allocations.total(), C::kAvgIterations);
    state.counters["cpu_ms_all_threads"] = C(cpu * 1000.0, C::kAvgIterations);
}
BENCHMARK(BM_EscapeLevelFrameStepAndDraw)
    ->Args({1280, 720})
    ->Args({720, 1280})
    ->Unit(benchmark::kMillisecond)
    // Ten seconds of walking in each repetition: the same span of the level every time.
    ->Iterations(600);

} // namespace
