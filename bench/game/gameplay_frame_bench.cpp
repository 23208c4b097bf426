// The real gameplay scene (level 1, laser held on the planet) stepped and drawn in a hidden window:
// run under Xvfb, e.g. `xvfb-run -a -s "-screen 0 1280x1280x24" bench_game`.
// The frames measured are those a player sees while burning the planet: the level is entered again
// (outside the timing) well before the planet could break. Heap allocations of the measured frames
// are counted by this program's own operator new.
#include "app/game_world.h"
#include "app/scene_renderer.h"
#include "engine/input/input_system.h"
#include "engine/render/render_device.h"
#include "engine/render/window.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

namespace {
std::atomic<std::uint64_t> g_allocations{0};
} // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
// GCC takes the replacement pair for a mismatch of new and free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Frames of warm-up after entering the level (the interface settles, the first beam shows).
constexpr int kSettleFrames = 90;
// Frames with the laser held before the level is entered again: far from the planet's end.
constexpr int kBurnFrames = 600;

crater::Options options(int w, int h) {
    crater::Options o;
    o.headless = true; // silent audio; the bench draws through its own window
    o.width = w;
    o.height = h;
    o.contentDir = std::string(CRATER_SOURCE_DIR) + "/content";
    o.dataDir = (std::filesystem::temp_directory_path() / "crater-bench-game").string();
    return o;
}

struct LaserOnPlanet {
    LaserOnPlanet(engine::World& world, crater::SceneRenderer& renderer, engine::Window& window,
                  glm::ivec2 size)
        : world(world), renderer(renderer), window(window), size(size), input(engine::inputOf(world)),
          centre(size.x / 2.0f, size.y / 2.0f) {}

    void frame() {
        input.beginFrame();
        input.mouseMove(centre);
        input.mouseButton(0, true, centre); // the laser stays on the planet: beam, sparks, ticks
        world.step(kFrame);
        renderer.draw(world, size);
        window.swap();
        ++burnt;
    }

    void enterLevel() {
        input.beginFrame();
        input.mouseButton(0, false, centre);
        world.step(kFrame);
        world.loadScene("GamePlay");
        world.step(kFrame);
        for (int i = 0; i < kSettleFrames; ++i)
            frame();
        burnt = 0;
    }

    engine::World& world;
    crater::SceneRenderer& renderer;
    engine::Window& window;
    glm::ivec2 size;
    engine::InputState& input;
    glm::vec2 centre;
    int burnt = 0;
};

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
    engine::inputOf(world).setScreenSize({static_cast<float>(w), static_cast<float>(h)});
    world.loadFirstScene("Splash");
    world.step(kFrame);
    LaserOnPlanet level(world, renderer, *window, {w, h});
    level.enterLevel();
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (level.burnt >= kBurnFrames) {
            state.PauseTiming();
            level.enterLevel();
            state.ResumeTiming();
        }
        std::uint64_t before = g_allocations.load(std::memory_order_relaxed);
        level.frame();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    auto stats = device->stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["objects"] = static_cast<double>(world.objectCount());
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
}
BENCHMARK(BM_GameplayFrameStepAndDraw)
    ->Args({1280, 720})
    ->Args({720, 1280})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

} // namespace
