// The real gameplay scene stepped and drawn in a hidden window: level 1 with the laser burning the
// planet, the frame a player sees most. Run under Xvfb, e.g.
// `xvfb-run -a -s "-screen 0 1920x1920x24" bench_game`. Heap allocations of the measured frames are
// counted (bench/game/allocation_counter.h). With CRATER_BENCH_SHOTS=DIR it first writes the 1st and the
// 90th burning frame at each size to DIR (shot_WxH_N.png), the same pixels from build to build, so a
// change that should only make drawing cheaper can be compared to the pixel (tools/pixels).
#include "app/game_world.h"
#include "app/scene_renderer.h"
#include "bench/game/allocation_counter.h"
#include "bench/game/bench_window.h"
#include "engine/input/input_system.h"
#include "engine/render/render_device.h"
#include "engine/render/window.h"
#include "game/planet/game_play_handler.h"
#include "game/planet/planet_destroyer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace {

constexpr double kFrame = 1.0 / 60;
// The beam reaches the planet and its sparks fill in within half a second of the press.
constexpr int kWarmUpFrames = 30;
// The desktop ad networks answer the run's start-up requests (their start, then a first load) in
// its first seconds, which a player spends on the splash and the menus: the first entry burns past
// them, so the measured frames are the steady ones.
constexpr int kStartUpFrames = 120;
constexpr int kOpeningFrames = 600;
// Well before the planet blows up (at 99): the level is entered again from there.
constexpr float kLastDamage = 85.0f;
// The level's weapon players: the laser is the first.
constexpr int kLaserPlayer = 0;

// Level 1 as a player burns it: the laser picked, the button held on the planet.
class BurningLevel {
  public:
    BurningLevel(int w, int h, engine::RenderDevice& device)
        : size_(w, h), renderer_(device),
          game_(crater::bench::gameOptions(
              "planets", w, h, (std::filesystem::temp_directory_path() / "crater-bench-game").string())),
          input_(engine::inputOf(game_.world())) {
        game_.world().setScreenSize(glm::vec2(size_));
        input_.setScreenSize(glm::vec2(size_));
    }

    // False when the level has no laser button or planet to press.
    bool enter() {
        auto& world = game_.world();
        // The splash's first frame sets up what lives across scenes, as in a real run.
        const bool first = !started_;
        if (first) {
            world.loadFirstScene("Splash");
            frame([](engine::InputState&) {});
            started_ = true;
        }
        world.loadScene("GamePlay");
        // The weapon buttons show once the level's opening is over.
        std::optional<glm::vec2> laser;
        for (int i = 0; i < kOpeningFrames && !laser; ++i) {
            frame([](engine::InputState&) {});
            laser = game_.screenPointOf("LaserButton");
        }
        if (!laser || !pickLaser(*laser)) return false;
        auto planet = game_.screenPointOf("Planet");
        if (!planet) return false;
        planet_ = *planet;
        for (int i = 0; i < kWarmUpFrames + (first ? kStartUpFrames : 0); ++i)
            burn();
        return true;
    }

    // One frame of the held laser, stepped and drawn; its parts timed into `phases` if given.
    void burn(crater::bench::FramePhases* phases = nullptr) {
        frame([&](engine::InputState& in) { press(in, planet_, true); }, phases);
    }

    bool planetNearlyGone() const {
        auto* planet = crater::PlanetDestroyer::Instance.get();
        return !planet || planet->Damage >= kLastDamage;
    }

  private:
    // Taps the laser button until the level says the laser is picked: a tap during the buttons'
    // pop-in can miss, and a missed tap would measure thrown bombs instead.
    bool pickLaser(glm::vec2 at) {
        for (int i = 0; i < kOpeningFrames; ++i) {
            frame([&](engine::InputState& in) { press(in, at, true); });
            frame([&](engine::InputState& in) { press(in, at, false); });
            if (laserPicked()) return true;
        }
        return false;
    }

    static bool laserPicked() {
        auto* level = crater::GamePlayHandler::SharedInstance.get();
        return level && level->CurrentPlayer == kLaserPlayer;
    }

    static void press(engine::InputState& in, glm::vec2 at, bool down) {
        in.mouseMove(at);
        in.mouseButton(0, down, at);
    }

    template <class Feed> void frame(Feed feed, crater::bench::FramePhases* phases = nullptr) {
        input_.beginFrame();
        feed(input_);
        if (phases) phases->begin();
        game_.world().step(kFrame);
        if (phases) phases->end(crater::bench::FramePhases::Step);
        renderer_.draw(game_.world(), size_);
        if (phases) phases->end(crater::bench::FramePhases::Draw);
    }

    glm::ivec2 size_;
    crater::SceneRenderer renderer_;
    crater::GameWorld game_;
    engine::InputState& input_;
    glm::vec2 planet_{0.0f};
    bool started_ = false;
};

constexpr int kShotFrames[] = {1, 90};

// The frames kShotFrames of the held laser, each drawn, read back into DIR and shown.
bool writeShots(BurningLevel& level, crater::bench::GlWindow& gl, const std::string& dir, int w, int h) {
    std::string error;
    for (int frame = 1; frame <= kShotFrames[std::size(kShotFrames) - 1]; ++frame) {
        level.burn();
        for (int shot : kShotFrames) {
            if (shot != frame) continue;
            std::string file = dir + "/shot_" + std::to_string(w) + "x" + std::to_string(h) + "_" +
                               std::to_string(frame) + ".png";
            if (!gl.device->screenshot(file, error)) return false;
        }
        gl.window->swap();
    }
    return true;
}

void BM_GameplayFrameStepAndDraw(benchmark::State& state) {
    int w = static_cast<int>(state.range(0));
    int h = static_cast<int>(state.range(1));
    auto gl = crater::bench::openGlWindow(state, w, h);
    if (!gl.device) return;
    BurningLevel level(w, h, *gl.device);
    if (!level.enter()) {
        state.SkipWithError("level 1 has no laser button or planet");
        return;
    }
    // Once per size and run: the benchmark is entered several times while it sizes its loop.
    static std::set<std::pair<int, int>> shot;
    const char* dir = std::getenv("CRATER_BENCH_SHOTS");
    if (dir && shot.insert({w, h}).second && !writeShots(level, gl, dir, w, h)) {
        state.SkipWithError("the screenshots could not be written");
        return;
    }
    double drawCalls = 0, triangles = 0, cpu = 0;
    crater::bench::FrameAllocations allocations;
    crater::bench::FramePhases phases;
    for (auto _ : state) {
        if (level.planetNearlyGone()) {
            state.PauseTiming();
            level.enter();
            state.ResumeTiming();
        }
        double start = crater::bench::processCpuSeconds();
        allocations.begin();
        level.burn(&phases);
        allocations.end();
        gl.window->swap();
        phases.end(crater::bench::FramePhases::Swap);
        cpu += crater::bench::processCpuSeconds() - start;
        auto stats = gl.device->stats();
        drawCalls += stats.drawCalls;
        triangles += stats.triangles;
    }
    using C = benchmark::Counter;
    state.counters["draw_calls"] = C(drawCalls, C::kAvgIterations);
    state.counters["triangles"] = C(triangles, C::kAvgIterations);
    // Every thread of the process (the GL driver's too), in ms per frame: steadier than the wall
    // clock on a busy machine.
    state.counters["cpu_ms_all_threads"] = C(cpu * 1000.0, C::kAvgIterations);
    state.counters["allocs_per_frame"] = C(allocations.total(), C::kAvgIterations);
    phases.report(state);
}
BENCHMARK(BM_GameplayFrameStepAndDraw)
    ->Args({1280, 720})
    ->Args({720, 1280})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

} // namespace
