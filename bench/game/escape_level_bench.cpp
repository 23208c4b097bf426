// A real escape level (level 8: the chasing enemy, the guard with its marker, a watcher, lamps, the
// lever-less rooms) stepped and drawn in a hidden window while the player walks: run under Xvfb, e.g.
// `xvfb-run -a -s "-screen 0 1280x1280x24" bench_game --benchmark_filter=Escape`. Heap allocations of
// the measured frames are counted (bench/game/allocation_counter.h). With CRATER_BENCH_SHOTS=DIR it
// first walks a fresh copy of the level along a fixed path (ahead, turning, looking up at the lamps)
// and writes a few of its frames at each size to DIR (escape_WxH_N.png), the same pixels from build to
// build, so a change that should only make drawing cheaper can be compared to the pixel (tools/pixels).
// BM_EscapeLevelsLookingAround plays every level in turn, the player turning on the spot in each;
// with CRATER_BENCH_SHOTS it also writes four of each level's frames (looking_WxH_L_N.png).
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

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace {

constexpr double kFrame = 1.0 / 60;
// The level walked: the chasing enemy, the guard with its marker, a watcher, lamps.
constexpr int kWalkedLevel = 8;
constexpr int kLevels = 9;
constexpr int kOpeningFrames = 600;
constexpr int kPopInFrames = 60;
// The fade in and the note after closing the objective are over within this long.
constexpr int kSettleFrames = 240;
// Drawn at the end of a stepped way in: the level's meshes, textures and shaders are made by then.
constexpr int kDrawnSettleFrames = 30;

// How a level is entered: every frame drawn, so whatever the drawing grows has grown before the
// measured frames (their allocations are counted), or stepped, only its last frames drawn, so a run
// that enters every level stays short.
enum class WayIn { Drawn, Stepped };

// An escape level as a player plays it, drawn through the benchmark's window.
class PlayedLevel {
  public:
    PlayedLevel(int w, int h, crater::bench::GlWindow& gl)
        : size_(w, h), gl_(gl), renderer_(*gl.device),
          game_(crater::bench::gameOptions(
              "escape", w, h, (std::filesystem::temp_directory_path() / "crater-bench-escape").string())),
          input_(engine::inputOf(game_.world())) {
        game_.world().setScreenSize(glm::vec2(size_));
        input_.setScreenSize(glm::vec2(size_));
    }

    // The level entered, its objective read and closed, the fade in over; else the reason it is not.
    const char* enter(int levelNumber, WayIn way) {
        drawn_ = way == WayIn::Drawn;
        auto& world = game_.world();
        world.loadFirstScene("Splash");
        world.step(kFrame);
        crater::GameManager::Instance->SelectedLevel = levelNumber;
        world.loadScene("GamePlay");
        std::optional<glm::vec2> ok;
        for (int i = 0; i < kOpeningFrames && !ok; ++i) {
            wait();
            ok = game_.screenPointOf("ObjectiveOkButton");
        }
        if (!ok) return "the level's objective panel did not open";
        // The panel pops in before its button takes presses; a press may first show the whole text.
        for (int press = 0; press < 3 && ok; ++press) {
            for (int i = 0; i < kPopInFrames; ++i)
                wait();
            for (bool down : {true, false})
                advance([&](engine::InputState& in) {
                    in.mouseMove(*ok);
                    in.mouseButton(0, down, *ok);
                });
            wait();
            ok = game_.screenPointOf("ObjectiveOkButton");
        }
        for (int i = 0; i < kSettleFrames; ++i) {
            if (i == kSettleFrames - kDrawnSettleFrames) drawn_ = true;
            wait();
        }
        return ok ? "the level's objective panel did not close" : nullptr;
    }

    // One frame stepped, drawn and shown, with `feed` as its input.
    template <class Feed> void frame(Feed feed) {
        step(feed);
        renderer_.draw(game_.world(), size_);
        gl_.window->swap();
    }

    // A level that ended (caught, seen or out of time) shows its panels, not the walk.
    bool ended() { return game_.screenPointOf("RestartButton").has_value(); }

    glm::ivec2 size() const { return size_; }
    engine::World& world() { return game_.world(); }
    engine::InputState& input() { return input_; }
    crater::SceneRenderer& renderer() { return renderer_; }

  private:
    // One frame stepped with `feed` as its input, not drawn.
    template <class Feed> void step(Feed feed) {
        input_.beginFrame();
        feed(input_);
        game_.world().step(kFrame);
    }

    // A frame on the way in: drawn or only stepped, as the way in is.
    template <class Feed> void advance(Feed feed) {
        if (drawn_)
            frame(feed);
        else
            step(feed);
    }

    void wait() {
        advance([](engine::InputState&) {});
    }

    glm::ivec2 size_;
    crater::bench::GlWindow& gl_;
    crater::SceneRenderer renderer_;
    crater::GameWorld game_;
    engine::InputState& input_;
    bool drawn_ = true;
};

// A stretch of the shots' path: so many frames with a key held and the view dragged by so many
// pixels a frame, then a shot.
struct PathLeg {
    int frames;
    int key; // 0: none
    glm::vec2 drag;
};

constexpr PathLeg kShotPath[] = {
    {60, engine::keys::W, {0, 0}},  // down the corridor, as the measured walk
    {45, 0, {40, 0}},               // turned right, to the wall
    {90, 0, {-40, 0}},              // turned left, past the corridor
    {40, 0, {20, 8}},               // looking up at the lamps
    {40, engine::keys::W, {0, -8}}, // walking on, looking level again
    {60, engine::keys::S, {0, 0}},  // stepping back
};

// Walks kShotPath and writes the frame at the end of each leg into DIR.
bool writeShots(PlayedLevel& level, crater::bench::GlWindow& gl, const std::string& dir) {
    const glm::ivec2 size = level.size();
    // The drag starts in the view's middle, clear of the interface's buttons and stick.
    const glm::vec2 middle = glm::vec2(size) * 0.5f;
    glm::vec2 pointer = middle;
    bool pressed = false;
    std::string error;
    int shot = 0;
    for (const PathLeg& leg : kShotPath) {
        for (int i = 0; i < leg.frames; ++i)
            level.frame([&](engine::InputState& in) {
                if (leg.key) in.keyDown(leg.key);
                if (leg.drag == glm::vec2(0.0f)) return;
                if (!pressed) in.mouseButton(0, pressed = true, pointer = middle);
                in.mouseMove(pointer += leg.drag);
            });
        level.frame([&](engine::InputState& in) {
            if (leg.key) in.keyUp(leg.key);
            if (pressed) in.mouseButton(0, pressed = false, pointer);
        });
        const std::string file = dir + "/escape_" + std::to_string(size.x) + "x" + std::to_string(size.y) +
                                 "_" + std::to_string(++shot) + ".png";
        if (!gl.device->screenshot(file, error)) return false;
    }
    return !level.ended();
}

void BM_EscapeLevelFrameStepAndDraw(benchmark::State& state) {
    int w = static_cast<int>(state.range(0));
    int h = static_cast<int>(state.range(1));
    auto gl = crater::bench::openGlWindow(state, w, h);
    if (!gl.device) return;
    // Once per size and run, on a level of its own: the measured walk is the same with or without.
    static std::set<std::pair<int, int>> shot;
    const char* dir = std::getenv("CRATER_BENCH_SHOTS");
    if (dir && shot.insert({w, h}).second) {
        PlayedLevel shown(w, h, gl);
        if (const char* why = shown.enter(kWalkedLevel, WayIn::Drawn)) {
            state.SkipWithError(why);
            return;
        }
        if (!writeShots(shown, gl, dir)) {
            state.SkipWithError("the screenshots could not be written, or the level ended on the way");
            return;
        }
    }
    PlayedLevel level(w, h, gl);
    if (const char* why = level.enter(kWalkedLevel, WayIn::Drawn)) {
        state.SkipWithError(why);
        return;
    }
    auto& world = level.world();
    auto& input = level.input();
    int walked = 0;
    crater::bench::FrameAllocations allocations;
    crater::bench::FramePhases phases;
    double cpu = 0;
    for (auto _ : state) {
        const double start = crater::bench::processCpuSeconds();
        input.beginFrame();
        // Walk up and down the corridor: a few seconds ahead, then back.
        bool ahead = (walked++ / 240) % 2 == 0;
        input.keyUp(ahead ? engine::keys::S : engine::keys::W);
        input.keyDown(ahead ? engine::keys::W : engine::keys::S);
        allocations.begin();
        phases.begin();
        world.step(kFrame);
        phases.end(crater::bench::FramePhases::Step);
        level.renderer().draw(world, level.size());
        phases.end(crater::bench::FramePhases::Draw);
        allocations.end();
        gl.window->swap();
        phases.end(crater::bench::FramePhases::Swap);
        cpu += crater::bench::processCpuSeconds() - start;
    }
    if (level.ended()) {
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
    phases.report(state);
}
BENCHMARK(BM_EscapeLevelFrameStepAndDraw)
    ->Args({1280, 720})
    ->Args({720, 1280})
    ->Unit(benchmark::kMillisecond)
    // Ten seconds of walking in each repetition: the same span of the level every time.
    ->Iterations(600);

// Every level looked around in: in each, the player turns on the spot in swipes, so every side of
// where the level starts is drawn. One repetition plays all the levels in turn, entering each
// outside the timed frames; the time is a frame's (stepped, drawn and shown), and each level's mean
// is reported beside it with the slowest of them.
constexpr int kLookFrames = 240;
constexpr int kSwipeFrames = 16;
constexpr glm::vec2 kSwipe{24, 0};
constexpr int kLookShots = 4;
constexpr int kLookedFrames = kLevels * kLookFrames;

// Written after the frame was timed: reading the pixels back holds up only the next frame.
bool writeLookingShot(crater::bench::GlWindow& gl, const char* dir, glm::ivec2 size, int level, int step) {
    constexpr int every = kLookFrames / kLookShots;
    if (!dir || (step + 1) % every != 0) return true;
    const std::string file = std::string(dir) + "/looking_" + std::to_string(size.x) + "x" +
                             std::to_string(size.y) + "_" + std::to_string(level) + "_" +
                             std::to_string((step + 1) / every) + ".png";
    std::string error;
    return gl.device->screenshot(file, error);
}

void BM_EscapeLevelsLookingAround(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    auto gl = crater::bench::openGlWindow(state, w, h);
    if (!gl.device) return;
    std::unique_ptr<PlayedLevel> level;
    std::array<double, kLevels> levelMs{};
    const glm::vec2 middle = glm::vec2(w, h) * 0.5f;
    glm::vec2 pointer = middle;
    const char* shots = std::getenv("CRATER_BENCH_SHOTS");
    int frame = 0;
    double cpu = 0;
    for (auto _ : state) {
        const int number = frame / kLookFrames + 1;
        const int step = frame++ % kLookFrames;
        if (step == 0) {
            level = std::make_unique<PlayedLevel>(w, h, gl);
            if (const char* why = level->enter(number, WayIn::Stepped)) {
                state.SkipWithError(why);
                return;
            }
        }
        // A swipe from the middle, lifted and begun again, as a player turns the view.
        const int swipe = step % kSwipeFrames;
        const Clock::time_point start = Clock::now();
        const double cpuStart = crater::bench::processCpuSeconds();
        level->frame([&](engine::InputState& in) {
            if (swipe == 0) in.mouseButton(0, true, pointer = middle);
            in.mouseMove(pointer += kSwipe);
            if (swipe == kSwipeFrames - 1) in.mouseButton(0, false, pointer);
        });
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        cpu += crater::bench::processCpuSeconds() - cpuStart;
        levelMs[number - 1] += seconds * 1000.0 / kLookFrames;
        if (!writeLookingShot(gl, shots, {w, h}, number, step)) {
            state.SkipWithError("the screenshots could not be written");
            return;
        }
        if (step == kLookFrames - 1 && level->ended()) {
            state.SkipWithError("a level ended while the player looked around");
            return;
        }
    }
    const auto slowest = std::max_element(levelMs.begin(), levelMs.end());
    for (int i = 0; i < kLevels; ++i)
        state.counters["level" + std::to_string(i + 1) + "_ms"] = levelMs[i];
    state.counters["slowest_level"] = static_cast<double>(slowest - levelMs.begin() + 1);
    state.counters["slowest_level_ms"] = *slowest;
    using C = benchmark::Counter;
    state.counters["cpu_ms_all_threads"] = C(cpu * 1000.0, C::kAvgIterations);
}
BENCHMARK(BM_EscapeLevelsLookingAround)
    ->Args({1280, 720})
    ->Args({720, 1280})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kLookedFrames);

} // namespace
