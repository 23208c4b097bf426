#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

#include <benchmark/benchmark.h>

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

// The first frame starts the tweens; each iteration is one frame after it.
void stepFrames(benchmark::State& state, World& world) {
    world.step(kFrame);
    for (auto _ : state)
        world.step(kFrame);
    state.SetItemsProcessed(state.iterations() * kTweens);
}

// A plain loop's frame: the same clock and easing as a tween's, then `write(i, eased)` for each.
template <class Write> void plainFrames(benchmark::State& state, Write write) {
    std::vector<float> elapsed(kTweens, 0.0f);
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            elapsed[i] += static_cast<float>(kFrame);
            write(i, evaluate(Ease::OutBounce, elapsed[i] / 1e6f));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}

// 10,000 scale tweens on 10,000 objects, advanced by one frame (the frame's other work included).
void BM_TenThousandTweens(benchmark::State& state) {
    World world;
    auto& tweens = tweensOf(world);
    const std::vector<Object*> objects = makeObjects(world);
    for (Object* o : objects)
        tweens.scale(*o, 2.0f, 1e6f).ease(Ease::OutBounce).backAndForth();
    stepFrames(state, world);
}
BENCHMARK(BM_TenThousandTweens)->Unit(benchmark::kMicrosecond);

// The peer: the same easing and the same writes of a uniform scale, over plain arrays.
void BM_PlainEasingLoop(benchmark::State& state) {
    World world;
    const std::vector<Object*> objects = makeObjects(world);
    std::vector<Vec3> from(kTweens, Vec3(1.0f)), to(kTweens, Vec3(2.0f));
    plainFrames(state, [&](int i, float e) { objects[i]->setLocalScale(from[i] + (to[i] - from[i]) * e); });
}
BENCHMARK(BM_PlainEasingLoop)->Unit(benchmark::kMicrosecond);

// 10,000 move tweens (world position) and their plain loop.
void BM_TenThousandMoveTweens(benchmark::State& state) {
    World world;
    auto& tweens = tweensOf(world);
    const std::vector<Object*> objects = makeObjects(world);
    for (Object* o : objects)
        tweens.move(*o, Vec3(2.0f), 1e6f).ease(Ease::OutBounce).backAndForth();
    stepFrames(state, world);
}
BENCHMARK(BM_TenThousandMoveTweens)->Unit(benchmark::kMicrosecond);

void BM_PlainMoveLoop(benchmark::State& state) {
    World world;
    const std::vector<Object*> objects = makeObjects(world);
    std::vector<Vec3> from(kTweens, Vec3(0.0f)), to(kTweens, Vec3(2.0f));
    plainFrames(state, [&](int i, float e) { objects[i]->setPosition(from[i] + (to[i] - from[i]) * e); });
}
BENCHMARK(BM_PlainMoveLoop)->Unit(benchmark::kMicrosecond);

// 10,000 rotate tweens (world rotation) and their plain loop.
void BM_TenThousandRotateTweens(benchmark::State& state) {
    World world;
    auto& tweens = tweensOf(world);
    const std::vector<Object*> objects = makeObjects(world);
    const Quat to = angleAxis(90.0f, Vec3(0.0f, 1.0f, 0.0f));
    for (Object* o : objects)
        tweens.rotate(*o, to, 1e6f).ease(Ease::OutBounce).backAndForth();
    stepFrames(state, world);
}
BENCHMARK(BM_TenThousandRotateTweens)->Unit(benchmark::kMicrosecond);

void BM_PlainRotateLoop(benchmark::State& state) {
    World world;
    const std::vector<Object*> objects = makeObjects(world);
    std::vector<Quat> from(kTweens, Quat(kIdentity)), to(kTweens, angleAxis(90.0f, Vec3(0.0f, 1.0f, 0.0f)));
    plainFrames(state, [&](int i, float e) { objects[i]->setRotation(slerp(from[i], to[i], e)); });
}
BENCHMARK(BM_PlainRotateLoop)->Unit(benchmark::kMicrosecond);

// A float a component exposes (an image's fill, an alpha), set through a callback.
struct Fader : Component {
    float alpha = 0.0f;
};

void BM_TenThousandValueTweens(benchmark::State& state) {
    World world;
    auto& tweens = tweensOf(world);
    for (int i = 0; i < kTweens; ++i) {
        auto& fader = world.createObject("o").addComponent<Fader>();
        tweens.value(fader, 0.0f, 1.0f, 1e6f, [&fader](float v) { fader.alpha = v; })
            .ease(Ease::OutBounce)
            .backAndForth();
    }
    stepFrames(state, world);
}
BENCHMARK(BM_TenThousandValueTweens)->Unit(benchmark::kMicrosecond);

void BM_PlainValueLoop(benchmark::State& state) {
    World world;
    std::vector<std::function<void(float)>> setters;
    for (int i = 0; i < kTweens; ++i) {
        auto& fader = world.createObject("o").addComponent<Fader>();
        setters.emplace_back([&fader](float v) { fader.alpha = v; });
    }
    plainFrames(state, [&](int i, float e) { setters[i](0.0f + (1.0f - 0.0f) * e); });
}
BENCHMARK(BM_PlainValueLoop)->Unit(benchmark::kMicrosecond);

} // namespace
