/*
 * Gives the game benchmarks their run options, a hidden window with its render device, and
 * per-frame timing counters.
 */
#include "bench/game/bench_window.h"

#include <ctime>
#include <utility>

namespace crater::bench {

Options gameOptions(const std::string& game, int w, int h, std::string dataDir) {
    Options o;
    o.game = game;
    o.headless = true; // silent audio; the benchmark draws through its own window
    o.width = w;
    o.height = h;
    o.contentDir = std::string(CRATER_SOURCE_DIR) + "/content";
    o.dataDir = std::move(dataDir);
    return o;
}

GlWindow openGlWindow(benchmark::State& state, int w, int h) {
    std::string error;
    GlWindow gl;
    gl.window = engine::Window::create("bench", w, h, error, engine::WindowOptions{true, false});
    // Tried only once the window exists, so after a failed window `error` still holds that reason
    // and the null device alone tells callers to stop.
    if (gl.window) gl.device = engine::RenderDevice::create(error);
    if (!gl.device) state.SkipWithError(("no GL window: " + error).c_str());
    return gl;
}

void FramePhases::report(benchmark::State& state) const {
    using C = benchmark::Counter;
    // The sums are divided by the iteration count: 1200 ms over 600 frames reports 2.
    state.counters["step_ms"] = C(ms_[Step], C::kAvgIterations);
    state.counters["draw_ms"] = C(ms_[Draw], C::kAvgIterations);
    state.counters["swap_ms"] = C(ms_[Swap], C::kAvgIterations);
}

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // Whole seconds plus nanoseconds: 2 s and 500000000 ns give 2.5.
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace crater::bench
