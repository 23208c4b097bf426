#include "engine/core/world.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Ticker : Component {
    int* ticks = nullptr;
    void onFrame() override { ++*ticks; }
};

// A tree built detached (a template clone, a scene build that failed) and dropped without destroy():
// its components must not stay behind in the world, where frames and searches would reach freed memory.
TEST(DetachedTree, DroppedWithoutDestroyLeavesNothingInTheWorld) {
    World world;
    int ticks = 0;
    int delayedCalls = 0;
    world.createObject("Live").addComponent<Ticker>().ticks = &ticks;
    {
        auto detached = world.makeDetached("Clone");
        auto child = world.makeDetached("Child");
        child->setParent(detached.get());
        auto& ticker = detached->addComponent<Ticker>();
        ticker.ticks = &ticks;
        ticker.callRepeating([&delayedCalls] { ++delayedCalls; }, 0.0f, 0.01f);
        child->addComponent<Ticker>().ticks = &ticks;
    }
    for (int i = 0; i < 3; ++i)
        world.step(1.0 / 60.0);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(delayedCalls, 0);
    EXPECT_EQ(world.findComponents<Ticker>(true).size(), 1u);
}

} // namespace
