/*
 * Checks the panel pops and the chained scale tweens in a bare world stepped by hand, with no
 * scene and no wall clock. Each test starts a pop or a chain, advances the virtual clock by a set
 * time and then reads scales, active flags and the completions that ran. Because the test owns the
 * clock, it can look just before and just after a tween should end.
 */
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/shell/panel_pop.h"
#include "game/shell/tween_chain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crater {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A closed panel (inactive, its box at scale 0) in a bare world on the virtual clock.
struct ShellHelpers : ::testing::Test {
    engine::World world;
    engine::Object& panel = world.createObject("Panel");
    engine::Object& box = world.createObject("Box", &panel);
    std::vector<std::string> events;

    ShellHelpers() {
        panel.setActive(false);
        box.setLocalScale(engine::Vec3(0.0f));
    }
    // Rounds to the nearest whole number of frames: 0.25 s gives 15 steps and 0.2 s gives 12.
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
            world.step(kFrame);
    }
    float boxScale() const { return box.localScale().x; }
};

struct PopCase {
    const char* name;
    PanelPop pop;
    float timeScale;
    bool moves; // whether the box reaches its scale within the pop's duration
};

// With the time scale at 0 the common pop stays at its start, while the one whose last field is
// true still arrives.
const PopCase kPopIns[] = {
    {"common pop-in", kPopIn, 1.0f, true},
    {"common pop-in, game paused", kPopIn, 0.0f, false},
    {"unscaled pop-in, game paused", {2.0f, 0.25f, engine::Ease::OutBounce, true}, 0.0f, true},
    {"slow pop-in", {1.0f, 0.5f, engine::Ease::OutBounce, false}, 1.0f, true},
};

TEST_F(ShellHelpers, PopInActivatesAtOnceAndRunsItsCompletionWhenTheBoxHasArrived) {
    for (const auto& c : kPopIns) {
        SCOPED_TRACE(c.name);
        panel.setActive(false);
        box.setLocalScale(engine::Vec3(0.0f));
        world.time().setTimeScale(c.timeScale);
        int done = 0;
        popIn(
            panel, [&] { ++done; }, c.pop);
        EXPECT_TRUE(panel.activeOwn());
        // The checks sit two frames either side of the end: a 0.5 s pop is looked at after 28
        // frames and again after 32.
        run(c.pop.duration - 2 * kFrame);
        EXPECT_EQ(done, 0);
        run(4 * kFrame);
        EXPECT_EQ(done, c.moves ? 1 : 0);
        EXPECT_EQ(boxScale(), c.moves ? c.pop.to : 0.0f);
        // The paused pop is still pending here and would move the box in the next case.
        engine::tweensOf(world).cancelAll(box);
    }
}

TEST_F(ShellHelpers, PopOutDeactivatesThePanelWhenTheBoxIsGoneAndThenRunsItsCompletion) {
    popIn(panel);
    run(0.3);
    ASSERT_EQ(boxScale(), 1.0f);
    // Records the panel's state at the moment of the call, which proves that it was hidden before
    // the completion ran.
    popOut(panel, [&] { events.push_back(panel.activeOwn() ? "done, panel shown" : "done, panel hidden"); });
    run(0.2);
    EXPECT_TRUE(panel.activeOwn());
    EXPECT_TRUE(events.empty());
    run(0.1);
    EXPECT_FALSE(panel.activeOwn());
    EXPECT_EQ(boxScale(), 0.0f);
    EXPECT_EQ(events, std::vector<std::string>{"done, panel hidden"});
}

TEST_F(ShellHelpers, APanelWithoutABoxIsOnlyActivatedAndNeverClosed) {
    engine::Object& bare = world.createObject("Bare");
    bare.setActive(false);
    int done = 0;
    popIn(bare, [&] { ++done; });
    EXPECT_TRUE(bare.activeOwn());
    popOut(bare, [&] { ++done; });
    run(0.5);
    EXPECT_TRUE(bare.activeOwn());
    EXPECT_EQ(done, 0);
}

TEST_F(ShellHelpers, ChainRunsStepsInTurnWithTheirOwnEasingAndSkipsGoneTargets) {
    engine::Object& a = world.createObject("A");
    engine::Object& b = world.createObject("B");
    a.setLocalScale(engine::Vec3(0.0f));
    b.setLocalScale(engine::Vec3(0.0f));
    engine::Object& gone = world.createObject("Gone");
    engine::Ref<engine::Object> goneRef = gone.ref();
    world.destroy(gone);
    world.step(kFrame);
    ASSERT_FALSE(goneRef);
    // If the gone target used up its 5 s, the third step could not begin within this test.
    chainScales(world,
                {{a.ref(), 1.0f, 0.25f}, {goneRef, 1.0f, 5.0f}, {b.ref(), 0.5f, 0.25f, engine::Ease::InBack}},
                engine::Ease::OutBounce, false, [&] { events.push_back("done"); });
    run(0.125);
    // Halfway through OutBounce on the first step; the second has not begun.
    EXPECT_NEAR(a.localScale().x, engine::evaluate(engine::Ease::OutBounce, 0.5f), 0.05f);
    EXPECT_EQ(b.localScale().x, 0.0f);
    run(0.25);
    // InBack first pulls below its start.
    EXPECT_EQ(a.localScale().x, 1.0f);
    EXPECT_LT(b.localScale().x, 0.0f);
    EXPECT_TRUE(events.empty());
    run(0.2);
    EXPECT_EQ(b.localScale().x, 0.5f);
    EXPECT_EQ(events, std::vector<std::string>{"done"});
}

TEST_F(ShellHelpers, ChainStopsForGoodOnceItMayNotCarryOn) {
    panel.setActive(true);
    bool carryOn = true;
    chainScales(
        world, {{box.ref(), 1.0f, 0.25f}, {panel.ref(), 2.0f, 0.25f}}, engine::Ease::OutBounce, true,
        [&] { events.push_back("done"); }, [&] { return carryOn; });
    run(0.1);
    // The first step is under way and still runs to its end. The condition only keeps the next
    // step and the completion from running.
    carryOn = false;
    run(0.6);
    EXPECT_EQ(boxScale(), 1.0f);
    EXPECT_EQ(panel.localScale().x, 1.0f);
    EXPECT_TRUE(events.empty());
}

} // namespace
} // namespace crater
