// The real gameplay scene (level 1, laser held on the planet) stepped and drawn in a hidden window:
// run under Xvfb, e.g. `xvfb-run -a -s "-screen 0 1280x720x24" bench_game`.
#include "app/game_world.h"
#include "app/scene_renderer.h"
#include "engine/input/input_system.h"
#include "engine/render/render_device.h"
#include "engine/render/window.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

crater::Options options(int w, int h) {
    crater::Options o;
    o.headless = true; // silent audio; the bench draws through its own window
    o.width = w;
    o.height = h;
    o.contentDir = std::string(CRATER_SOURCE_DIR) + "/content";
    o.dataDir = (std::filesystem::temp_directory_path() / "crater-bench-game").string();
    return o;
}

void BM_GameplayFrameStepAndDraw(benchmark::State& state) {
    int w = static_cast<int>(state.range(0));
    int h = static_cast<int>(state.range(1));
    std::string error;
    auto window = engine::Window::create("bench", w, h, error, engine::WindowOptions{true, false});
    auto device = window ? engine::RenderDevice::create(error) : nullptr;
    if (!device) {
        state.SkipWithError(("no GL window: " + error).c_str());
        return;
    }
    crater::SceneRenderer renderer(*device);
    crater::GameWorld game(options(w, h));
    auto& world = game.world();
    world.setScreenSize({static_cast<float>(w), static_cast<float>(h)});
    auto& input = engine::inputOf(world);
    input.setScreenSize({static_cast<float>(w), static_cast<float>(h)});
    world.loadFirstScene("Splash");
    world.step(1.0 / 60);
    world.loadScene("GamePlay");
    for (int i = 0; i < 30; ++i)
        world.step(1.0 / 60);
    glm::vec2 centre(w / 2.0f, h / 2.0f);
    for (auto _ : state) {
        input.beginFrame();
        input.mouseMove(centre);
        input.mouseButton(0, true, centre); // the laser stays on the planet: beam, sparks, ticks
        world.step(1.0 / 60);
        renderer.draw(world, {w, h});
        window->swap();
    }
    auto stats = device->stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["objects"] = static_cast<double>(world.objectCount());
}
BENCHMARK(BM_GameplayFrameStepAndDraw)
    ->Args({1280, 720})
    ->Args({720, 1280})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

} // namespace
