/*
 * Drives scene changes and searches by type through a small world whose scenes come from a builder
 * callback. A load asks that builder for detached roots, and the switch shows once the world is
 * stepped, so the tests look both before and after a step. Counters and lists captured by
 * reference record builds, removals and activations.
 */
#include "engine/core/log.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Marker : Component {
    int* destroyed = nullptr;
    // A null counter means nobody is counting, as in the search test, which sets none.
    void onRemove() override {
        if (destroyed) ++*destroyed;
    }
};

// Builds scenes named "A" and "B" with one root named after the scene.
World::SceneBuilder simpleBuilder(int& builds) {
    return [&builds](World& w, const std::string& name, std::vector<std::shared_ptr<Object>>& roots) {
        // An unknown name returns before the count, so builds holds successful builds alone.
        if (name != "A" && name != "B") {
            Log::error("Scene '" + name + "' not found");
            return false;
        }
        ++builds;
        roots.push_back(w.makeDetached(name + "Root"));
        return true;
    };
}

TEST(SceneChange, DiscardsSceneObjectsAndKeepsSurvivors) {
    int destroyed = 0; // outlives the world: the survivor's onRemove runs when the world goes
    World world;
    int builds = 0;
    std::vector<std::string> activated;
    world.setSceneBuilder(simpleBuilder(builds));
    world.setSceneActivatedHook([&](const std::string& n) { activated.push_back(n); });
    ASSERT_TRUE(world.loadFirstScene("A"));
    Object& keeper = world.createObject("Keeper");
    keeper.addComponent<Marker>().destroyed = &destroyed;
    world.keepAcrossScenes(keeper);
    Object& temp = world.createObject("Temp");
    temp.addComponent<Marker>().destroyed = &destroyed;
    world.loadScene("B");
    EXPECT_NE(world.find("Temp"), nullptr); // the change happens at the end of the frame
    world.step(kFrame);
    EXPECT_EQ(world.find("Temp"), nullptr);
    EXPECT_EQ(world.find("ARoot"), nullptr);
    EXPECT_NE(world.find("BRoot"), nullptr);
    EXPECT_NE(world.find("Keeper"), nullptr);
    // Only Temp's marker has been removed by now; Keeper's shares the counter but is still alive.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(activated, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(world.activeScene().name(), "B");
}

TEST(SceneChange, UnknownSceneKeepsTheCurrentOne) {
    LogCapture log;
    World world;
    int builds = 0;
    world.setSceneBuilder(simpleBuilder(builds));
    world.loadFirstScene("A");
    world.loadScene("Nowhere");
    world.step(kFrame);
    EXPECT_EQ(world.activeScene().name(), "A");
    EXPECT_TRUE(log.contains("Scene 'Nowhere' not found"));
}

TEST(SceneChange, BackgroundLoadReportsProgressThenReplaces) {
    World world;
    int builds = 0;
    world.setSceneBuilder(simpleBuilder(builds));
    world.loadFirstScene("A");
    auto op = world.loadSceneInBackground("B");
    EXPECT_FALSE(op->done);
    world.step(kFrame);
    EXPECT_FALSE(op->done);
    EXPECT_GT(op->progress, 0.0f);
    EXPECT_EQ(world.activeScene().name(), "A");
    world.step(kFrame);
    EXPECT_TRUE(op->done);
    EXPECT_EQ(world.activeScene().name(), "B");
    // One build for A and one for B: the load spread over two steps must not build its scene
    // twice.
    EXPECT_EQ(builds, 2);
}

TEST(Find, ByTypeCoversLoadedScenesOnly) {
    World world;
    world.createObject("X").addComponent<Marker>();
    auto detached = world.makeDetached("D");
    detached->addComponent<Marker>();
    Object& hidden = world.createObject("H");
    hidden.addComponent<Marker>();
    hidden.setActive(false);
    // Of the three markers, the default search finds X alone. Passing true adds the inactive H,
    // while the detached D stays out of both counts.
    EXPECT_EQ(world.findComponents<Marker>().size(), 1u);
    EXPECT_EQ(world.findComponents<Marker>(true).size(), 2u);
}

} // namespace
