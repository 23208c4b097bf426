#pragma once

#include "app/options.h"
#include "engine/render/render_device.h"
#include "engine/render/window.h"

#include <benchmark/benchmark.h>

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

} // namespace crater::bench
