/*
 * Times three jobs with Google Benchmark: collecting the draws of a canvas tree, finding what lies
 * under a point, and making an icon. The first two build a Hud before the timed loop, so only the
 * query is measured, with 1 and 10 panels. The icon job needs no world and varies the size
 * argument instead.
 */
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/icon_images.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// A busy interface: panels of labelled buttons over a game world of plain objects.
struct Hud {
    // Must stay above ui: members initialise in this order, and ui is bound to a system added to
    // this world.
    World world;
    UiSystem& ui;
    explicit Hud(int panels) : ui(world.addSystem(std::make_shared<UiSystem>(world))) {
        world.addSystem(std::make_shared<InputSystem>());
        for (int i = 0; i < 500; ++i)
            world.createObject("Rock").addComponent<Component>();
        Object& canvas = world.createObject("Canvas");
        canvas.addComponent<Canvas>();
        for (int p = 0; p < panels; ++p) {
            Object& panel = world.createObject("Panel", &canvas);
            panel.rect().extraSize = {1200, 600};
            panel.addComponent<Image>();
            for (int b = 0; b < 20; ++b) {
                Object& button = world.createObject("Button", &panel);
                // Five columns by four rows, with the integer division picking the row: b = 7 is
                // column 2, row 1, so the offset is (0, -80).
                button.rect().offset = {static_cast<float>(b % 5) * 200 - 400,
                                        static_cast<float>(b / 5) * 120 - 200};
                button.rect().extraSize = {180, 100};
                button.addComponent<Image>();
                button.addComponent<Button>();
                Object& label = world.createObject("Label", &button);
                label.addComponent<Text>().setText("Level");
            }
        }
        // One step before the caller starts timing, so first-frame work stays out of the results.
        world.step(1.0 / 60.0);
    }
};

void BM_CollectDraws(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(hud.ui.collectDraws());
    // 41 items per panel: its own image, plus an image and a text for each of 20 buttons.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 41);
}
BENCHMARK(BM_CollectDraws)->Arg(1)->Arg(10);

void BM_HitTest(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(hud.ui.hitTest({640, 360}));
}
BENCHMARK(BM_HitTest)->Arg(1)->Arg(10);

void BM_MakeIcon(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(makeIcon("settings", static_cast<int>(state.range(0))));
}
BENCHMARK(BM_MakeIcon)->Arg(64)->Arg(128);

} // namespace
