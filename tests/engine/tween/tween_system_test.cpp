#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

#include <gtest/gtest.h>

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

} // namespace
