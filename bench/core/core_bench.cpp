#include "engine/core/world.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The same every-frame body in both the component and the flat peer.
struct Spinner {
    float angle = 0;
    void spin(float dt) { angle += dt * 90.0f; }
};

struct SpinnerComponent : Component {
    Spinner s;
    void onFrame() override { s.spin(time().frameTime()); }
    void step() { onFrame(); }
};

void BM_FrameWithComponents(benchmark::State& state) {
    World world;
    for (int i = 0; i < state.range(0); ++i)
        world.createObject("o").addComponent<SpinnerComponent>();
    world.step(kFrame);
    for (auto _ : state)
        world.step(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithComponents)->Arg(2000)->Arg(20000);

// The same component bodies called from a flat vector: what the frame loop adds is the difference.
void BM_FlatVectorPeer(benchmark::State& state) {
    World world;
    std::vector<SpinnerComponent*> items;
    for (int i = 0; i < state.range(0); ++i)
        items.push_back(&world.createObject("o").addComponent<SpinnerComponent>());
    for (auto _ : state) {
        for (auto* c : items)
            c->step();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FlatVectorPeer)->Arg(2000)->Arg(20000);

void fillTagged(World& world, int n) {
    for (int i = 0; i < n; ++i)
        world.createObject("o").setTag(i % 100 == 0 ? "shape" : "Untagged");
}

void BM_TagSearchIndexed(benchmark::State& state) {
    World world;
    fillTagged(world, 10000);
    for (auto _ : state)
        benchmark::DoNotOptimize(world.findAllTagged("shape"));
}
BENCHMARK(BM_TagSearchIndexed);

void BM_TagSearchLinearScan(benchmark::State& state) {
    World world;
    fillTagged(world, 10000);
    for (auto _ : state) {
        std::vector<Object*> out;
        for (auto& root : world.activeScene().roots())
            if (root->activeInTree() && root->hasTag("shape")) out.push_back(root.get());
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_TagSearchLinearScan);

struct Sleeper : Component {
    Sequence sleep() { co_await WaitSeconds{1e6f}; }
};

void BM_EmptyFrame(benchmark::State& state) {
    World world;
    world.step(kFrame);
    for (auto _ : state)
        world.step(kFrame);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWith10kWaitingSequences(benchmark::State& state) {
    World world;
    auto& s = world.createObject("s").addComponent<Sleeper>();
    for (int i = 0; i < 10000; ++i)
        s.startSequence(s.sleep());
    world.step(kFrame);
    for (auto _ : state)
        world.step(kFrame);
}
BENCHMARK(BM_FrameWith10kWaitingSequences);

void BM_FrameWith10kPendingDelayedCalls(benchmark::State& state) {
    World world;
    auto& s = world.createObject("s").addComponent<Sleeper>();
    for (int i = 0; i < 10000; ++i)
        s.callLater([] {}, 1e6f);
    world.step(kFrame);
    for (auto _ : state)
        world.step(kFrame);
}
BENCHMARK(BM_FrameWith10kPendingDelayedCalls);

} // namespace
