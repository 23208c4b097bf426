#pragma once

#include "app/options.h"
#include "engine/render/render_device.h"
#include "engine/render/window.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace crater::bench {

// A run of `game` on the shipped content, silent, drawn at w x h through the benchmark's own window.
Options gameOptions(const std::string& game, int w, int h, std::string dataDir);

// A hidden window and its render device. Without a GL window both are empty and the benchmark is
// skipped with the reason.
struct GlWindow {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::RenderDevice> device;
};
GlWindow openGlWindow(benchmark::State& state, int w, int h);

// CPU seconds of every thread of the process (the GL driver's too): steadier than the wall clock
// on a busy machine.
double processCpuSeconds();

// Wall time of the measured frames' parts, reported in ms a frame: the step, the draw (recorded and
// handed to the driver, which may hold it until pixels sent earlier in the frame are done) and the
// swap (the driver finishing the frame's pixels and showing them).
class FramePhases {
  public:
    enum Phase { Step, Draw, Swap };

    void begin() { last_ = Clock::now(); }
    void end(Phase phase) {
        const Clock::time_point now = Clock::now();
        ms_[phase] += std::chrono::duration<double, std::milli>(now - last_).count();
        last_ = now;
    }
    void report(benchmark::State& state) const;

  private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_{};
    double ms_[3] = {};
};

} // namespace crater::bench
