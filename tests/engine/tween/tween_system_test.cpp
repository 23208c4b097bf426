#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <memory>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct TweenFixture : ::testing::Test {
    World world;
    TweenSystem& tweens = tweensOf(world);
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
            world.step(kFrame);
    }
};

TEST_F(TweenFixture, ScaleLandsExactlyAndChainsOnCompletion) {
    Object& panel = world.createObject("Panel");
    panel.setLocalScale(Vec3(0.0f));
    std::vector<double> doneAt;
    Vec3 scaleAtFirstEnd{-1.0f};
    tweens.scale(panel, 1.0f, 0.25f).ease(Ease::OutBounce).onComplete([&] {
        doneAt.push_back(world.time().time());
        scaleAtFirstEnd = panel.localScale();
        tweens.scale(panel, 0.0f, 0.25f).ease(Ease::InBounce).onComplete([&] {
            doneAt.push_back(world.time().time());
        });
    });
    run(0.3);
    ASSERT_EQ(doneAt.size(), 1u);
    EXPECT_NEAR(doneAt[0], 0.25 + kFrame, kFrame + 1e-9);
    EXPECT_EQ(scaleAtFirstEnd, Vec3(1.0f));
    run(0.3);
    ASSERT_EQ(doneAt.size(), 2u);
    EXPECT_EQ(panel.localScale(), Vec3(0.0f));
}

TEST_F(TweenFixture, UnscaledTweensRunWhileTheGameIsPaused) {
    Object& a = world.createObject("A");
    Object& b = world.createObject("B");
    a.setLocalScale(Vec3(0.0f));
    b.setLocalScale(Vec3(0.0f));
    world.time().setTimeScale(0.0f);
    tweens.scale(a, 1.0f, 0.5f).unscaled();
    tweens.scale(b, 1.0f, 0.5f);
    run(0.7);
    EXPECT_EQ(a.localScale(), Vec3(1.0f));
    EXPECT_EQ(b.localScale(), Vec3(0.0f));
    world.time().setTimeScale(0.5f);
    run(1.2);
    EXPECT_EQ(b.localScale(), Vec3(1.0f));
}

TEST_F(TweenFixture, DiesWithItsTargetWithoutTouchingIt) {
    Object& a = world.createObject("A");
    bool completed = false;
    tweens.move(a, {10, 0, 0}, 1.0f).onComplete([&] { completed = true; });
    run(0.2);
    a.destroy();
    run(1.5);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenFixture, ValueTweenAndBackAndForth) {
    struct Fill : Component {
        float amount = 0;
    };
    Object& o = world.createObject("Bar");
    auto& fill = o.addComponent<Fill>();
    tweens.value(fill, 0.0f, 1.0f, 0.2f, [&](float v) { fill.amount = v; }).ease(Ease::Linear);
    run(0.1 + kFrame);
    EXPECT_NEAR(fill.amount, 0.5f, 0.1f);
    run(0.2);
    EXPECT_EQ(fill.amount, 1.0f);

    Object& swing = world.createObject("Swing");
    tweens.moveLocal(swing, {0, 2, 0}, 0.5f).backAndForth().ease(Ease::InOutSine);
    run(0.5 + kFrame);
    EXPECT_NEAR(swing.localPosition().y, 2.0f, 0.05f);
    run(0.5);
    EXPECT_NEAR(swing.localPosition().y, 0.0f, 0.05f);
    EXPECT_TRUE(tweens.isTweening(swing));
}

// A component that goes stops only its own value tweens, even when it goes in the middle of the
// tween pass; a tween asked for on an object already gone never runs; cancels find their tweens.
TEST_F(TweenFixture, ValueTweensEndWithTheirComponentMidFrame) {
    struct Fill : Component {
        float amount = 0;
    };
    Object& bar = world.createObject("Bar");
    auto& doomed = bar.addComponent<Fill>();
    auto& kept = bar.addComponent<Fill>();
    Object& trigger = world.createObject("Trigger");
    tweens.moveLocal(trigger, {1, 0, 0}, 0.1f).onComplete([&] { world.destroy(doomed); });
    // Counted outside the component: the component's memory is gone once the world lets it go.
    int doomedSets = 0;
    tweens.value(doomed, 0.0f, 1.0f, 1.0f, [&](float v) {
        doomed.amount = v;
        ++doomedSets;
    });
    tweens.value(kept, 0.0f, 1.0f, 0.5f, [&](float v) { kept.amount = v; });
    run(0.1 + kFrame);
    int setsBefore = doomedSets;
    run(0.5);
    EXPECT_EQ(doomedSets, setsBefore);
    EXPECT_EQ(kept.amount, 1.0f);
    EXPECT_FALSE(tweens.isTweening(bar));

    Object& gone = world.createObject("Gone");
    gone.destroy();
    bool completed = false;
    tweens.move(gone, {5, 0, 0}, 0.0f).onComplete([&] { completed = true; });
    Object& spinner = world.createObject("Spinner");
    TweenId first = tweens.rotateLocal(spinner, eulerDegrees({0, 90, 0}), 1.0f).id();
    tweens.moveLocal(spinner, {0, 1, 0}, 1.0f);
    tweens.cancel(first);
    EXPECT_TRUE(tweens.isTweening(spinner));
    tweens.cancelAll(spinner);
    EXPECT_FALSE(tweens.isTweening(spinner));
    run(0.2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(spinner.localPosition(), Vec3(0.0f));
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenFixture, RotationTakesTheShortPath) {
    Object& o = world.createObject("R");
    o.setRotation(eulerDegrees({0, 170, 0}));
    tweens.rotate(o, eulerDegrees({0, -170, 0}), 0.2f).ease(Ease::Linear);
    run(0.1 + kFrame);
    // Halfway along the short path is 180, not 0.
    Vec3 f = o.forward();
    EXPECT_NEAR(f.z, 1.0f, 0.05f);
}

// A tween with no length (zero, negative zero, negative, not a number) lands on its end on its first
// counted frame and completes; going back and forth it turns at every frame.
TEST_F(TweenFixture, TweensWithNoLengthLandOnTheirEndAtOnce) {
    for (float duration : {0.0f, -0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        World w;
        auto& ts = tweensOf(w);
        struct Fill : Component {
            float amount = 0;
        };
        Object& o = w.createObject("Still");
        auto& fill = o.addComponent<Fill>();
        Object& pulse = w.createObject("Pulse");
        int completions = 0;
        ts.value(fill, 0.25f, 0.75f, duration, [&fill](float v) { fill.amount = v; }).onComplete([&] {
            ++completions;
        });
        ts.moveLocal(pulse, {2, 0, 0}, duration).backAndForth();
        w.step(kFrame); // the tweens' first frame
        EXPECT_EQ(fill.amount, 0.0f) << duration;
        EXPECT_EQ(pulse.localPosition().x, 0.0f) << duration;
        for (float x : {2.0f, 0.0f, 2.0f}) {
            w.step(kFrame);
            EXPECT_EQ(fill.amount, 0.75f) << duration;
            EXPECT_EQ(pulse.localPosition().x, x) << duration;
        }
        EXPECT_EQ(completions, 1) << duration;
        EXPECT_EQ(ts.activeCount(), 1u) << duration;
    }
}

// A delay counts on the tween's own clock (game time, or real time when unscaled) from the frame
// after the tween is made; then the tween runs its whole length and lands on its end.
TEST_F(TweenFixture, DelayedTweensWaitOnTheirOwnClockThenRunTheirWholeLength) {
    struct Case {
        bool unscaled;
        int lastStill; // frames after the first that leave the object where it was
        int lastMoving;
    };
    // 0.105 s of delay and 0.2 s of tween, at time scale 0.5: game time moves 1/120 s a frame.
    for (Case c : {Case{false, 12, 36}, Case{true, 6, 18}}) {
        World w;
        auto& ts = tweensOf(w);
        w.time().setTimeScale(0.5f);
        Object& o = w.createObject("Late");
        int completions = 0;
        ts.moveLocal(o, {1, 0, 0}, 0.2f)
            .ease(Ease::Linear)
            .unscaled(c.unscaled)
            .delay(0.105f)
            .onComplete([&] { ++completions; });
        w.step(kFrame); // the tween's first frame
        for (int frame = 1; frame <= c.lastMoving + 1; ++frame) {
            w.step(kFrame);
            float x = o.localPosition().x;
            if (frame <= c.lastStill) {
                EXPECT_EQ(x, 0.0f) << frame;
            } else if (frame <= c.lastMoving) {
                EXPECT_TRUE(x > 0.0f && x < 1.0f) << frame << " " << x;
            }
        }
        EXPECT_EQ(o.localPosition().x, 1.0f);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(ts.activeCount(), 0u);
    }
}

// Setters of every shape (a small capture, a large one, one owning memory, a std::function, a mutable
// one) are called with every value up to the exact end, while tweens come and go around them and the
// tween lists grow and close up.
TEST_F(TweenFixture, ValueSettersOfEveryShapeRunToTheEndWhileTweensComeAndGo) {
    struct Fill : Component {
        float amount = -1;
    };
    Object& bar = world.createObject("Bar");
    std::vector<Fill*> fills;
    for (int i = 0; i < 5; ++i)
        fills.push_back(&bar.addComponent<Fill>());
    auto owned = std::make_shared<float>(0.0f);
    std::array<double, 4> padding{1, 2, 3, 4};
    int mutableCalls = 0;
    std::function<void(float)> plain = [f = fills[3]](float v) { f->amount = v; };
    tweens.value(*fills[0], 0.0f, 1.0f, 0.49f, [f = fills[0]](float v) { f->amount = v; });
    tweens.value(*fills[1], 0.0f, 2.0f, 0.49f,
                 [f = fills[1], padding](float v) { f->amount = v + static_cast<float>(padding[0] - 1.0); });
    tweens.value(*fills[2], 0.0f, 3.0f, 0.49f, [f = fills[2], owned](float v) { f->amount = *owned = v; });
    tweens.value(*fills[3], 0.0f, 4.0f, 0.49f, plain);
    tweens.value(*fills[4], 0.0f, 5.0f, 0.49f, [f = fills[4], calls = 0, &mutableCalls](float v) mutable {
        f->amount = v;
        mutableCalls = ++calls;
    });
    // Short tweens made before and after them, some ending each frame, move them in the lists.
    for (int frame = 0; frame < 40; ++frame) {
        for (int k = 0; k < 20; ++k)
            tweens.moveLocal(world.createObject("Filler"), {1, 0, 0}, 0.05f * static_cast<float>(k % 4));
        world.step(kFrame);
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(fills[i]->amount, static_cast<float>(i + 1)) << i;
    EXPECT_EQ(*owned, 3.0f);
    EXPECT_EQ(mutableCalls, 30); // 0.49 s ends on the 30th frame after the first
}

} // namespace
