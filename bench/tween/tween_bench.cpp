#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

using namespace engine;

namespace {

constexpr int kTweens = 10000;
constexpr double kFrame = 1.0 / 60.0;

std::vector<Object*> makeObjects(World& world) {
    std::vector<Object*> objects;
    for (int i = 0; i < kTweens; ++i)
        objects.push_back(&world.createObject("o"));
    return objects;
}

// Each kind's tweens and its plain loop are a setup whose frame() is what is timed. A tween setup's
// constructor runs the frame that starts its tweens.
template <class Setup> void timeFrames(benchmark::State& state) {
    Setup setup;
    for (auto _ : state)
        setup.frame();
    state.SetItemsProcessed(state.iterations() * kTweens);
}

// The tween and plain benchmarks run seconds apart, and the speed of a core can halve for seconds at a
// time on a shared machine, so their ratio of medians can read twice what it is. Here each iteration
// runs a stretch of tween frames and a stretch of plain frames in turns, so a slow spell weighs on both
// alike; a stretch is long enough that its first frame's cache refill counts for little. Reports both
// costs per frame and their ratio.
template <class Tweens, class Plain> void timeInTurns(benchmark::State& state) {
    constexpr int kStretch = 50;
    Tweens tweens;
    Plain plain;
    double tweenSeconds = 0, plainSeconds = 0;
    const auto stretch = [](auto& setup) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kStretch; ++i)
            setup.frame();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        const double tween = stretch(tweens), loop = stretch(plain);
        tweenSeconds += tween;
        plainSeconds += loop;
        state.SetIterationTime(tween + loop);
    }
    const auto frames = static_cast<double>(state.iterations()) * kStretch;
    state.counters["tween_us"] = tweenSeconds / frames * 1e6;
    state.counters["plain_us"] = plainSeconds / frames * 1e6;
    state.counters["ratio"] = plainSeconds > 0 ? tweenSeconds / plainSeconds : 0;
}

// A plain loop's frame: the same clock and easing as a tween's, then `write(i, eased)` for each.
class PlainClock {
  public:
    template <class Write> void frame(Write write) {
        for (int i = 0; i < kTweens; ++i) {
            elapsed_[i] += static_cast<float>(kFrame);
            write(i, evaluate(Ease::OutBounce, elapsed_[i] / 1e6f));
        }
        benchmark::ClobberMemory();
    }

  private:
    std::vector<float> elapsed_ = std::vector<float>(kTweens, 0.0f);
};

// One tween of a kind on each of 10,000 objects, advanced by one frame (the frame's other work included).
struct TweenFrames {
    World world;
    TweenSystem& tweens = tweensOf(world);
    void frame() { world.step(kFrame); }
};

struct ScaleTweens : TweenFrames {
    ScaleTweens() {
        for (Object* o : makeObjects(world))
            tweens.scale(*o, 2.0f, 1e6f).ease(Ease::OutBounce).backAndForth();
        frame();
    }
};

// The peer of scale and move tweens: the same easing and the same writes through `Set`, over plain
// arrays.
template <void (Object::*Set)(Vec3)> struct PlainVec3 {
    explicit PlainVec3(Vec3 start) : from(kTweens, start) {}
    World world;
    std::vector<Object*> objects = makeObjects(world);
    std::vector<Vec3> from, to = std::vector<Vec3>(kTweens, Vec3(2.0f));
    PlainClock clock;
    void frame() {
        clock.frame([&](int i, float e) { (objects[i]->*Set)(from[i] + (to[i] - from[i]) * e); });
    }
};

struct PlainScale : PlainVec3<&Object::setLocalScale> {
    PlainScale() : PlainVec3(Vec3(1.0f)) {}
};

// Move tweens (world position) and their plain loop.
struct MoveTweens : TweenFrames {
    MoveTweens() {
        for (Object* o : makeObjects(world))
            tweens.move(*o, Vec3(2.0f), 1e6f).ease(Ease::OutBounce).backAndForth();
        frame();
    }
};

struct PlainMove : PlainVec3<&Object::setPosition> {
    PlainMove() : PlainVec3(Vec3(0.0f)) {}
};

// Rotate tweens (world rotation) and their plain loop.
const Quat kQuarterTurn = angleAxis(90.0f, Vec3(0.0f, 1.0f, 0.0f));

struct RotateTweens : TweenFrames {
    RotateTweens() {
        for (Object* o : makeObjects(world))
            tweens.rotate(*o, kQuarterTurn, 1e6f).ease(Ease::OutBounce).backAndForth();
        frame();
    }
};

struct PlainRotate {
    World world;
    std::vector<Object*> objects = makeObjects(world);
    std::vector<Quat> from = std::vector<Quat>(kTweens, Quat(kIdentity)),
                      to = std::vector<Quat>(kTweens, kQuarterTurn);
    PlainClock clock;
    void frame() {
        clock.frame([&](int i, float e) { objects[i]->setRotation(slerp(from[i], to[i], e)); });
    }
};

// A float a component exposes (an image's fill, an alpha), set through a callback.
struct Fader : Component {
    float alpha = 0.0f;
};

struct ValueTweens : TweenFrames {
    ValueTweens() {
        for (int i = 0; i < kTweens; ++i) {
            auto& fader = world.createObject("o").addComponent<Fader>();
            tweens.value(fader, 0.0f, 1.0f, 1e6f, [&fader](float v) { fader.alpha = v; })
                .ease(Ease::OutBounce)
                .backAndForth();
        }
        frame();
    }
};

struct PlainValue {
    World world;
    std::vector<std::function<void(float)>> setters;
    PlainClock clock;
    PlainValue() {
        for (int i = 0; i < kTweens; ++i) {
            auto& fader = world.createObject("o").addComponent<Fader>();
            setters.emplace_back([&fader](float v) { fader.alpha = v; });
        }
    }
    void frame() {
        clock.frame([&](int i, float e) { setters[i](0.0f + (1.0f - 0.0f) * e); });
    }
};

BENCHMARK_TEMPLATE(timeFrames, ScaleTweens)->Name("BM_TenThousandTweens")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(timeFrames, PlainScale)->Name("BM_PlainEasingLoop")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(timeFrames, MoveTweens)->Name("BM_TenThousandMoveTweens")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(timeFrames, PlainMove)->Name("BM_PlainMoveLoop")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(timeFrames, RotateTweens)
    ->Name("BM_TenThousandRotateTweens")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(timeFrames, PlainRotate)->Name("BM_PlainRotateLoop")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(timeFrames, ValueTweens)->Name("BM_TenThousandValueTweens")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(timeFrames, PlainValue)->Name("BM_PlainValueLoop")->Unit(benchmark::kMicrosecond);

void inTurns(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK_TEMPLATE(timeInTurns, ScaleTweens, PlainScale)->Name("BM_TweensInTurns/scale")->Apply(inTurns);
BENCHMARK_TEMPLATE(timeInTurns, MoveTweens, PlainMove)->Name("BM_TweensInTurns/move")->Apply(inTurns);
BENCHMARK_TEMPLATE(timeInTurns, RotateTweens, PlainRotate)->Name("BM_TweensInTurns/rotate")->Apply(inTurns);
BENCHMARK_TEMPLATE(timeInTurns, ValueTweens, PlainValue)->Name("BM_TweensInTurns/value")->Apply(inTurns);

} // namespace
