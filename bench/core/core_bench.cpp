#include "engine/core/world.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The first frame settles what the setup started; each iteration is one frame after it.
void stepFrames(benchmark::State& state, World& world) {
    world.step(kFrame);
    for (auto _ : state)
        world.step(kFrame);
}

struct Sleeper : Component {
    Sequence sleep() { co_await WaitSeconds{1e6f}; }
};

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
    stepFrames(state, world);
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

// Most components of a real scene have no per-frame code (shapes, meshes, colliders): each object
// here carries two such beside its spinner. The frame should cost what the spinners cost.
struct Inert : Component {
    int value = 0;
};

void BM_FrameWithMostlyInertComponents(benchmark::State& state) {
    World world;
    for (int i = 0; i < state.range(0); ++i) {
        Object& o = world.createObject("o");
        o.addComponent<Inert>();
        o.addComponent<SpinnerComponent>();
        o.addComponent<Inert>();
    }
    stepFrames(state, world);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithMostlyInertComponents)->Arg(2000)->Arg(20000);

void destroyAndFlush(World& world, const std::vector<Object*>& objects) {
    for (Object* o : objects)
        o->destroy();
    world.step(kFrame);
}

// Times destroying the objects `make` adds (untimed) and the frame that flushes them; per-object cost is
// time / N.
template <class Make> void timeDestroying(benchmark::State& state, Make make) {
    const auto n = static_cast<int>(state.range(0));
    World world;
    std::vector<Object*> objects;
    for (auto _ : state) {
        state.PauseTiming();
        objects.clear();
        make(world, n, objects);
        state.ResumeTiming();
        destroyAndFlush(world, objects);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// N root objects.
void makeRoots(World& world, int n, std::vector<Object*>& objects) {
    for (int i = 0; i < n; ++i)
        objects.push_back(&world.createObject("o"));
    objects.front()->addComponent<Inert>();
}

// N objects with a component on each holding a pending delayed call, which goes with it.
void makeObjectsWithPendingCalls(World& world, int n, std::vector<Object*>& objects) {
    for (int i = 0; i < n; ++i) {
        Object& o = world.createObject("o");
        o.addComponent<Sleeper>().callLater([] {}, 1e6f);
        objects.push_back(&o);
    }
}

// Destroying N root objects at once and flushing them.
void BM_DestroyRootObjects(benchmark::State& state) {
    timeDestroying(state, makeRoots);
}
BENCHMARK(BM_DestroyRootObjects)->Arg(2000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The same with a pending delayed call on each.
void BM_DestroyObjectsWithPendingCalls(benchmark::State& state) {
    timeDestroying(state, makeObjectsWithPendingCalls);
}
BENCHMARK(BM_DestroyObjectsWithPendingCalls)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);

// A detached tree of N objects with a component each (a template clone, a failed scene build)
// dropped without destroy(), beside N live objects: per-object cost is time / N.
void BM_DropDetachedTree(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    World world;
    for (int i = 0; i < n; ++i)
        world.createObject("live").addComponent<Inert>();
    for (auto _ : state) {
        state.PauseTiming();
        auto tree = world.makeDetached("clone");
        for (int i = 0; i < n; ++i) {
            auto child = world.makeDetached("part");
            child->addComponent<Inert>();
            child->setParent(tree.get());
        }
        state.ResumeTiming();
        tree.reset();
        world.step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DropDetachedTree)->Arg(2000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The destroy benchmarks above run each size seconds apart, and the speed of a core can halve for
// seconds at a time on a shared machine, so their ratio of medians can read twice what it is. Here each
// iteration times one batch of 50,000 objects amid 25 batches of 2,000, as many objects for both sizes, so a
// slow spell weighs on both alike. Reports each size's cost per object and the ratio of the two.
constexpr int kSmallBatch = 2000, kLargeBatch = 50000;

// One size's own world: `prepare` makes a batch (untimed), `run` destroys and flushes it (timed).
struct Batch {
    std::function<void()> prepare, run;
};

double timedSeconds(Batch& batch) {
    batch.prepare();
    const auto start = std::chrono::steady_clock::now();
    batch.run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <class MakeBatch> void timeSizesInTurns(benchmark::State& state, MakeBatch makeBatch) {
    Batch small = makeBatch(kSmallBatch), large = makeBatch(kLargeBatch);
    constexpr int kSmallRuns = kLargeBatch / kSmallBatch;
    double smallSeconds = 0, largeSeconds = 0;
    for (auto _ : state) {
        double seconds = 0;
        for (int i = 0; i < kSmallRuns; ++i) {
            if (i == kSmallRuns / 2) {
                const double took = timedSeconds(large);
                largeSeconds += took;
                seconds += took;
            }
            const double took = timedSeconds(small);
            smallSeconds += took;
            seconds += took;
        }
        state.SetIterationTime(seconds);
    }
    const auto objects = static_cast<double>(state.iterations()) * kLargeBatch;
    state.counters["ns_per_object_2k"] = smallSeconds / objects * 1e9;
    state.counters["ns_per_object_50k"] = largeSeconds / objects * 1e9;
    state.counters["ratio_50k_to_2k"] = smallSeconds > 0 ? largeSeconds / smallSeconds : 0;
}

// A batch of `make`'s objects destroyed at once and flushed, in a world of its own.
template <class Make> Batch destroyBatch(int n, Make make) {
    auto world = std::make_shared<World>();
    auto objects = std::make_shared<std::vector<Object*>>();
    return {[=] {
                objects->clear();
                make(*world, n, *objects);
            },
            [=] { destroyAndFlush(*world, *objects); }};
}

template <class Make> void BM_DestroyInTurns(benchmark::State& state, Make make) {
    timeSizesInTurns(state, [&](int n) { return destroyBatch(n, make); });
}
BENCHMARK_CAPTURE(BM_DestroyInTurns, roots, makeRoots)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DestroyInTurns, pending_calls, makeObjectsWithPendingCalls)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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

void BM_EmptyFrame(benchmark::State& state) {
    World world;
    stepFrames(state, world);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWith10kWaitingSequences(benchmark::State& state) {
    World world;
    auto& s = world.createObject("s").addComponent<Sleeper>();
    for (int i = 0; i < 10000; ++i)
        s.startSequence(s.sleep());
    stepFrames(state, world);
}
BENCHMARK(BM_FrameWith10kWaitingSequences);

void BM_FrameWith10kPendingDelayedCalls(benchmark::State& state) {
    World world;
    auto& s = world.createObject("s").addComponent<Sleeper>();
    for (int i = 0; i < 10000; ++i)
        s.callLater([] {}, 1e6f);
    stepFrames(state, world);
}
BENCHMARK(BM_FrameWith10kPendingDelayedCalls);

} // namespace
