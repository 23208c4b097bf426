// Frame times of a gameplay-like scene (needs a display, e.g. xvfb-run), and the CPU-side builders.
#include <benchmark/benchmark.h>

#include "engine/render/font.h"
#include "engine/render/planet_surface.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite_geometry.h"
#include "engine/render/window.h"
#include "tools/render_demo/demo_scene.h"

namespace {

void BM_GameplayFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    std::string error;
    auto window = engine::Window::create("bench", width, height, error, engine::WindowOptions{true, false});
    // Without a display the benchmark is reported as skipped with the reason, and the rest of the
    // run goes on.
    if (!window) {
        state.SkipWithError(("no display for a GL window: " + error).c_str());
        return;
    }
    auto device = engine::RenderDevice::create(error);
    engine::DemoScene scene;
    // The order of the test matters: build dereferences the device, so it runs only when there is
    // one. Both failures leave their text in the same error string.
    if (!device || !scene.build(*device, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    float time = 0.0f;
    for (auto _ : state) {
        scene.draw(*device, window->drawableSize(), time);
        window->swap();
        // Scene time moves by a fixed 1/60 s a frame whatever the real speed, so frame 60 shows
        // the scene at one second on a fast or a slow machine.
        time += 1.0f / 60.0f;
    }
    // Read once after the loop, so these counters are not averaged over the iterations.
    const engine::FrameStats stats = device->stats();
    // kIsRate divides by the elapsed time, which is wall time because of UseRealTime: 300 frames
    // in 2 s give 150.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
}
BENCHMARK(BM_GameplayFrame)
    ->Args({1280, 720})
    ->Args({720, 1280})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Style and second argument stay fixed, so the two runs differ only in the size argument, 256 or
// 1024.
void BM_PlanetSurface(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            makePlanetSurface(engine::PlanetStyle::Earth, 7, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_PlanetSurface)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_TextLayout(benchmark::State& state) {
    std::string error;
    const auto font = engine::Font::load(engine::Font::kRegularPath, error);
    if (!font) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<engine::ColorVertex> vertices;
    for (auto _ : state) {
        // Clearing keeps the capacity, so after the first iteration the vertex buffer no longer
        // has to grow and the time goes to layout and appending.
        vertices.clear();
        // Ten texts an iteration, so the reported time is for all ten, not for one.
        for (int i = 0; i < 10; ++i) {
            const auto glyphs =
                font->layout("Score 12,480 - Level 3", {10, 10}, 24, engine::TextAlign::Center, {300, 40});
            engine::appendGlyphs(glyphs, glm::vec4(1), vertices);
        }
        benchmark::DoNotOptimize(vertices.data());
    }
}
BENCHMARK(BM_TextLayout)->Unit(benchmark::kMicrosecond);

} // namespace
