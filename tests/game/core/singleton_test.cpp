/*
 * Tests two bases for single-instance components, and GameManager, which keeps the same rule.
 * Singleton searches the scenes on request, creates a surviving holder if it finds none, and
 * refuses once its instance was destroyed. The lower-case singleton lets the first component
 * register itself and has later ones remove their object. Both are reached through static members,
 * so each test builds its own World and lets it end with the test.
 */
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/created_singleton.h"
#include "game/core/game_manager.h"
#include "game/core/singleton.h"

#include <gtest/gtest.h>

namespace crater {
namespace {

// A minimal component for the base; kTypeName is the text that shows up in its messages and in the
// name of the created object.
struct Service : Singleton<Service> {
    static constexpr const char* kTypeName = "Service";
};

struct Registered : singleton<Registered> {
    static constexpr const char* kTypeName = "Registered";
};

const char* kQuitWarning = "[Singleton] Instance 'Service' already destroyed on application quit. Won't "
                           "create again - returning null.";

TEST(Singleton, FirstRequestCreatesOneSurvivingHolder) {
    engine::LogCapture log;
    engine::World world;
    // The request takes no world as an argument; it works on the one alive at this point.
    Service* first = Singleton<Service>::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name(), "(singleton) Service");
    EXPECT_EQ(first->object().scene(), &world.persistentScene());
    EXPECT_EQ(Singleton<Service>::Instance(), first);
    EXPECT_EQ(world.findComponents<Service>().size(), 1u);
    EXPECT_TRUE(log.containsPrefix("[Singleton] An instance of Service is needed"));
}

TEST(Singleton, UsesTheOnePlacedInTheSceneWithoutKeepingIt) {
    engine::LogCapture log;
    engine::World world;
    auto& placed = world.createObject("Placed").addComponent<Service>();
    EXPECT_EQ(Singleton<Service>::Instance(), &placed);
    EXPECT_TRUE(log.contains("[Singleton] Using instance already created: Placed"));
    // Unlike a holder that Instance creates, a placed one is not moved to the persistent scene.
    EXPECT_EQ(placed.object().scene(), &world.activeScene());
}

TEST(Singleton, MoreThanOneInTheScenesIsAnErrorAndTheFirstIsUsed) {
    engine::LogCapture log;
    engine::World world;
    auto& a = world.createObject("A").addComponent<Service>();
    world.createObject("B").addComponent<Service>();
    // The error does not make the request fail: it still returns a usable instance, the one added
    // first.
    EXPECT_EQ(Singleton<Service>::Instance(), &a);
    EXPECT_TRUE(log.contains("[Singleton] Something went really wrong  - there should never be more than 1 "
                             "singleton! Reopening the scene might fix it."));
}

TEST(Singleton, AfterTheInstanceIsDestroyedEveryRequestIsAbsent) {
    engine::LogCapture log;
    {
        engine::World world;
        Service* s = Singleton<Service>::Instance();
        s->object().destroy();
        // The destroy takes effect in this step, before the first request is made.
        world.step(0.016);
        EXPECT_EQ(Singleton<Service>::Instance(), nullptr);
        EXPECT_EQ(Singleton<Service>::Instance(), nullptr);
        // Each refused request logs its own warning, so two requests give two.
        EXPECT_EQ(log.count(kQuitWarning), 2);
        EXPECT_TRUE(world.findComponents<Service>().empty());
    }
    // A new run starts clean.
    engine::World next;
    EXPECT_NE(Singleton<Service>::Instance(), nullptr);
}

TEST(CreatedSingleton, TheFirstRegistersAndLaterOnesRemoveTheirObject) {
    engine::World world;
    auto& parent = world.createObject("Parent");
    auto& first = world.createObject("First", &parent).addComponent<Registered>();
    EXPECT_EQ(Registered::m_instance.get(), &first);
    EXPECT_EQ(first.object().parent(), &parent); // DontDestroy off: left where it is
    auto& second = world.createObject("Second");
    second.addComponent<Registered>();
    // Removal happens while the component is being added, so no step is needed before this check.
    EXPECT_TRUE(second.isDestroyed());
    EXPECT_EQ(Registered::instance(), &first);
}

TEST(CreatedSingleton, DontDestroyDetachesAndSurvives) {
    engine::World world;
    // Built detached and woken together, as scene data is.
    auto parent = world.makeDetached("Parent");
    auto child = world.makeDetached("Child");
    child->setParent(parent.get());
    auto& held = child->addComponent<Registered>();
    // The flag must be set before the component wakes. On a detached object addComponent does not
    // wake it yet; adopt does, and reads the flag then.
    held.DontDestroy = true;
    world.activeScene().adopt(parent);
    EXPECT_EQ(Registered::m_instance.get(), &held);
    EXPECT_EQ(held.object().parent(), nullptr);
    EXPECT_EQ(held.object().scene(), &world.persistentScene());
    // The child leaves its parent while the parent is being adopted, so adopt has to cope with a
    // child list that shrinks.
    EXPECT_EQ(parent->childCount(), 0);
}

TEST(CreatedSingleton, InstanceCreatesAnObjectNamedAfterTheType) {
    engine::World world;
    Registered* r = Registered::instance();
    ASSERT_NE(r, nullptr);
    // Here the object gets the bare type name, without the "(singleton)" prefix that the other
    // base uses.
    EXPECT_EQ(r->object().name(), "Registered");
    EXPECT_EQ(Registered::instance(), r);
}

TEST(GameManager, ASecondManagerRemovesItsOwnObject) {
    engine::World world;
    auto& first = world.createObject("Services").addComponent<GameManager>();
    auto& other = world.createObject("Later");
    other.addComponent<GameManager>();
    // Lets the removed object leave the world, so that the search below finds one manager.
    world.step(0.016);
    EXPECT_EQ(GameManager::Instance.get(), &first);
    EXPECT_EQ(first.object().scene(), &world.persistentScene());
    EXPECT_EQ(world.findComponents<GameManager>().size(), 1u);
}

} // namespace
} // namespace crater
