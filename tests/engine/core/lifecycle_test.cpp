#include "engine/core/log.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <utility>

using namespace engine;

namespace {

// Records every lifecycle call it gets, by name, into a shared journal.
struct Probe : Component {
    Probe(std::vector<std::string>& journal, std::string id) : journal_(journal), id_(std::move(id)) {}
    std::function<void(Probe&)> onFrameHook;

  protected:
    void onCreate() override { journal_.push_back(id_ + ".create"); }
    void onActivate() override { journal_.push_back(id_ + ".enable"); }
    void onDeactivate() override { journal_.push_back(id_ + ".disable"); }
    void onFirstFrame() override { journal_.push_back(id_ + ".start"); }
    void onFrame() override {
        journal_.push_back(id_ + ".update");
        if (onFrameHook) onFrameHook(*this);
    }
    void onRemove() override { journal_.push_back(id_ + ".destroy"); }

  private:
    std::vector<std::string>& journal_;
    std::string id_;
};

constexpr double kFrame = 1.0 / 60.0;

TEST(Lifecycle, CreateEnableStartUpdateDestroyInOrder) {
    std::vector<std::string> j; // outlives the world: its last callbacks still write here
    World world;
    Object& o = world.createObject("A");
    o.addComponent<Probe>(j, "a");
    EXPECT_EQ(j, (std::vector<std::string>{"a.create", "a.enable"}));
    world.step(kFrame);
    world.step(kFrame);
    o.destroy();
    world.step(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.update", "a.update",
                                           "a.disable", "a.destroy"}));
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivationOnly) {
    std::vector<std::string> j; // outlives the world: its last callbacks still write here
    World world;
    Object& o = world.createObject("A");
    o.setActive(false);
    o.addComponent<Probe>(j, "a");
    world.step(kFrame);
    EXPECT_TRUE(j.empty());
    o.setActive(true);
    world.step(kFrame);
    o.setActive(false);
    o.setActive(true);
    world.step(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.update", "a.disable",
                                           "a.enable", "a.update"}));
}

TEST(Lifecycle, DisabledComponentGetsNoUpdatesAndStartsWhenEnabled) {
    std::vector<std::string> j; // outlives the world: its last callbacks still write here
    World world;
    Object& o = world.createObject("A");
    auto& p = o.addComponent<Probe>(j, "a");
    p.setEnabled(false);
    world.step(kFrame);
    p.setEnabled(true);
    world.step(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"a.create", "a.enable", "a.disable", "a.enable", "a.start",
                                           "a.update"}));
}

TEST(Lifecycle, ObjectsCreatedDuringUpdateStartNextFrame) {
    std::vector<std::string> j; // outlives the world: its last callbacks still write here
    World world;
    Object& spawner = world.createObject("Spawner");
    auto& p = spawner.addComponent<Probe>(j, "s");
    p.onFrameHook = [&](Probe& self) {
        self.onFrameHook = nullptr;
        world.createObject("Spawned").addComponent<Probe>(j, "n");
    };
    world.step(kFrame);
    EXPECT_EQ(j.back(), "n.enable");
    world.step(kFrame);
    // First-frame calls of the frame run before its every-frame calls.
    EXPECT_EQ(j, (std::vector<std::string>{"s.create", "s.enable", "s.start", "s.update", "n.create",
                                           "n.enable", "n.start", "s.update", "n.update"}));
}

TEST(Lifecycle, DestroyDuringUpdateCountsAtOnceAndGoesAtFrameEnd) {
    std::vector<std::string> j; // outlives the world: its last callbacks still write here
    World world;
    Object& a = world.createObject("A");
    Object& b = world.createObject("B");
    Ref<Object> bRef = b.ref();
    auto& pa = a.addComponent<Probe>(j, "a");
    b.addComponent<Probe>(j, "b");
    world.step(kFrame);
    j.clear();
    pa.onFrameHook = [&](Probe& self) {
        self.onFrameHook = nullptr;
        bRef->destroy();
        EXPECT_FALSE(bRef); // destroyed from the moment of the call
        EXPECT_EQ(world.find("B"), nullptr);
    };
    world.step(kFrame);
    // b was destroyed before its turn in the same frame: it gets no update.
    EXPECT_EQ(j, (std::vector<std::string>{"a.update", "b.disable", "b.destroy"}));
    EXPECT_EQ(world.activeScene().roots().size(), 1u);
}

// Its onFrame is public, so the frame loop calls it directly, one run per stretch of the type.
struct Open : Component {
    Open(std::vector<std::string>& journal, std::string id) : journal_(journal), id_(std::move(id)) {}
    std::function<void()> onFrameHook;
    void onFrame() override {
        journal_.push_back(id_);
        if (onFrameHook) std::exchange(onFrameHook, nullptr)();
    }

  private:
    std::vector<std::string>& journal_;
    std::string id_;
};

// Direct and virtual calls interleave in attach order; a change made by an earlier component of the
// same stretch (disable, destroy, a component freed with a dropped detached tree) counts at once.
TEST(Lifecycle, EveryFrameCallsKeepAttachOrderAndSeeChangesMadeEarlierInTheFrame) {
    std::vector<std::string> j; // outlives the world: its last callbacks still write here
    World world;
    auto detached = world.makeDetached("Clone");
    std::vector<Open*> open;
    auto add = [&](std::string id) {
        open.push_back(&world.createObject(id).addComponent<Open>(j, id));
        detached->addComponent<Open>(j, "clone of " + id); // never active; freed mid-frame
    };
    add("a1");
    add("a2");
    world.createObject("p").addComponent<Probe>(j, "p"); // called through the vtable
    struct Quiet : Component {};                         // no onFrame: leaves the list after its first frame
    world.createObject("quiet").addComponent<Quiet>();
    world.createObject("d").attachComponent(std::make_shared<Open>(j, "d")); // its type unknown
    add("a3");
    add("a4");
    add("a5");
    add("a6");
    world.step(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"p.create", "p.enable", "p.start", "a1", "a2", "p.update", "d",
                                           "a3", "a4", "a5", "a6"}));
    j.clear();
    open[0]->onFrameHook = [&] { open[1]->setEnabled(false); };
    open[2]->onFrameHook = [&] {
        detached.reset();
        open[3]->object().destroy();
        world.destroy(*open[4]);
    };
    world.step(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"a1", "p.update", "d", "a3", "a6"}));
    j.clear();
    open[1]->setEnabled(true);
    world.step(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"a1", "a2", "p.update", "d", "a3", "a6"}));
}

// Few or most of many components go in one frame (whole objects, single components, a detached tree
// dropped beside them): the survivors keep their order in the frame loop and in searches by type,
// including a type only a few of them have.
struct Marker : Component {
    int* calls = nullptr;
    void onFrame() override { ++*calls; }
};

TEST(Lifecycle, SurvivorsOfAFlushKeepTheirOrderInFramesAndSearches) {
    constexpr int kCount = 40;
    for (int gone : {1, 3, 30, 39}) {
        std::vector<std::string> j;
        World world;
        std::vector<Object*> objects;
        int marked = 0;
        for (int i = 0; i < kCount; ++i) {
            Object& o = world.createObject("o" + std::to_string(i));
            o.addComponent<Probe>(j, std::to_string(i));
            if (i % 8 == 0) o.addComponent<Marker>().calls = &marked;
            objects.push_back(&o);
        }
        EXPECT_EQ(world.findComponents<Marker>().size(), 5u); // asked for once, so its list is kept
        world.step(kFrame);
        std::vector<std::string> updates;
        std::vector<std::string> found;
        for (int i = 0; i < kCount; ++i) {
            // Every third goes by its component alone, the others with their object.
            if (i * 7 % kCount < gone) {
                if (i % 3 == 0)
                    world.destroy(*objects[i]->components().front());
                else
                    objects[i]->destroy();
                continue;
            }
            updates.push_back(std::to_string(i) + ".update");
            found.push_back("o" + std::to_string(i));
        }
        {
            auto tree = world.makeDetached("Clone");
            tree->addComponent<Probe>(j, "clone");
            tree->addComponent<Marker>().calls = &marked;
        }
        world.step(kFrame);
        j.clear();
        marked = 0;
        world.step(kFrame);
        EXPECT_EQ(j, updates) << gone << " gone";
        std::vector<std::string> names;
        for (Probe* p : world.findComponents<Probe>())
            names.push_back(p->object().name());
        EXPECT_EQ(names, found) << gone << " gone";
        int markers = 0;
        for (Marker* m : world.findComponents<Marker>())
            markers += m->isDestroyed() ? 0 : 1;
        EXPECT_EQ(markers, marked) << gone << " gone";
    }
}

// A callback of the flush moves an object destroyed earlier in the same frame under a live parent:
// it still goes, from where it is once the callbacks have run.
TEST(Lifecycle, AnObjectMovedByAFlushCallbackStillGoesFromWhereItWasMoved) {
    std::vector<std::string> j; // outlives the world: its last callbacks still write here
    World world;
    Object& keeper = world.createObject("Keeper");
    Object& moved = world.createObject("Moved");
    Object& mover = world.createObject("Mover");
    moved.addComponent<Probe>(j, "moved");
    struct MoveOnRemove : Component {
        Object* target = nullptr;
        Object* to = nullptr;
        void onRemove() override { target->setParent(to); }
    };
    auto& m = mover.addComponent<MoveOnRemove>();
    m.target = &moved;
    m.to = &keeper;
    world.step(kFrame);
    moved.destroy();
    mover.destroy();
    world.step(kFrame);
    EXPECT_EQ(keeper.childCount(), 0);
    ASSERT_EQ(world.activeScene().roots().size(), 1u);
    EXPECT_EQ(world.activeScene().roots().front().get(), &keeper);
    EXPECT_EQ(j.back(), "moved.destroy");
}

// A destroyed object moved under a detached parent that is dropped before the frame ends outlives
// that parent until the flush: it is a detached root by then, and goes with its callbacks run.
TEST(Lifecycle, ADestroyedObjectOutlivesADetachedParentDroppedBeforeItsFlush) {
    std::vector<std::string> j;
    World world;
    Object& moved = world.createObject("Moved");
    moved.addComponent<Probe>(j, "moved");
    Ref<Object> ref = moved.ref();
    world.step(kFrame);
    moved.destroy();
    {
        auto parent = world.makeDetached("Parent");
        moved.setParent(parent.get());
    }
    EXPECT_EQ(moved.parent(), nullptr); // still held, by the flush to come
    world.step(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(j.back(), "moved.destroy");
    EXPECT_TRUE(world.activeScene().roots().empty());
}

// Roots of both scenes and a detached one, destroyed in one frame in orders that do and do not
// follow their scenes': every onRemove runs before any memory goes, and objects go in the order
// they were destroyed.
TEST(Lifecycle, DestroyedRootsGoInTheOrderTheyWereDestroyedAfterEveryCallback) {
    struct Farewell : Component {
        Farewell(std::vector<std::string>& journal, std::string id) : journal_(journal), id_(std::move(id)) {}
        ~Farewell() override { journal_.push_back("~" + id_); }
        void onRemove() override { journal_.push_back(id_ + ".remove"); }

      private:
        std::vector<std::string>& journal_;
        std::string id_;
    };
    const std::vector<std::vector<int>> orders{{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {1, 0, 3, 2, 4}, {2, 4}};
    for (const auto& order : orders) {
        std::vector<std::string> j;
        World world;
        std::vector<Object*> objects;
        for (int i = 0; i < 4; ++i) {
            objects.push_back(&world.createObject(std::to_string(i)));
            if (i == 1) world.keepAcrossScenes(*objects.back());
        }
        auto detached = world.makeDetached("4");
        objects.push_back(detached.get());
        for (std::size_t i = 0; i < objects.size(); ++i)
            objects[i]->addComponent<Farewell>(j, std::to_string(i));
        world.step(kFrame);
        std::vector<std::string> expected;
        for (int i : order) {
            objects[static_cast<std::size_t>(i)]->destroy();
            if (i < 4) expected.push_back(std::to_string(i) + ".remove"); // the detached one never woke
        }
        for (int i : order)
            expected.push_back("~" + std::to_string(i));
        detached.reset();
        world.step(kFrame);
        EXPECT_EQ(j, expected);
        EXPECT_EQ(world.activeScene().roots().size() + world.persistentScene().roots().size(),
                  4 - std::count_if(order.begin(), order.end(), [](int i) { return i < 4; }));
    }
}

TEST(Lifecycle, ChildrenDeactivateWithParentAndHierarchyIsOrdered) {
    std::vector<std::string> j; // outlives the world: its last callbacks still write here
    World world;
    Object& parent = world.createObject("P");
    Object& c1 = world.createObject("C1", &parent);
    Object& c2 = world.createObject("C2", &parent);
    world.createObject("G", &c2);
    c2.addComponent<Probe>(j, "c2");
    EXPECT_EQ(parent.child(0), &c1);
    EXPECT_EQ(parent.child(1), &c2);
    EXPECT_EQ(parent.findDescendant("G")->path(), "P/C2/G");
    EXPECT_EQ(world.find("P/C2/G"), parent.findDescendant("G"));
    parent.setActive(false);
    EXPECT_FALSE(c2.activeInTree());
    EXPECT_TRUE(c2.activeOwn());
    EXPECT_EQ(j.back(), "c2.disable");
    EXPECT_EQ(world.find("G"), nullptr);
}

TEST(Transform, WorldAndLocalFollowParents) {
    World world;
    Object& parent = world.createObject("P");
    parent.setPosition({10, 0, 0});
    parent.setRotation(eulerDegrees({0, 90, 0}));
    parent.setLocalScale(Vec3(2.0f));
    Object& child = world.createObject("C", &parent);
    child.setLocalPosition({0, 0, -1});
    Vec3 p = child.position();
    EXPECT_NEAR(p.x, 8.0f, 1e-4);
    EXPECT_NEAR(p.z, 0.0f, 1e-4);
    child.setPosition({0, 5, 0});
    EXPECT_NEAR(glm::length(child.position() - Vec3(0, 5, 0)), 0.0f, 1e-4);
    Vec3 fwd = lookRotation({1, 0, 0}) * kForward;
    EXPECT_NEAR(fwd.x, 1.0f, 1e-5);
    Vec3 e = toEulerDegrees(eulerDegrees({30, 45, 10}));
    EXPECT_NEAR(e.x, 30.0f, 1e-3);
    EXPECT_NEAR(e.y, 45.0f, 1e-3);
    EXPECT_NEAR(e.z, 10.0f, 1e-3);
}

// World values are kept between calls: each kind of change above an object shows in its next read,
// exactly as a walk up the parents gives it.
TEST(Transform, KeptWorldValuesFollowEveryChangeAbove) {
    World world;
    Object& root = world.createObject("R");
    Object& mid = world.createObject("M", &root);
    Object& leaf = world.createObject("L", &mid);
    Object& other = world.createObject("O");
    mid.setLocalPosition({0, 1, 0});
    leaf.setLocalPosition({0, 0, -1});
    other.setPosition({0, 0, 7});
    auto walked = [](const Object& o) {
        Mat4 m(1.0f);
        for (const Object* at = &o; at; at = at->parent())
            m = glm::translate(Mat4(1.0f), at->localPosition()) * glm::mat4_cast(at->localRotation()) *
                glm::scale(Mat4(1.0f), at->localScale()) * m;
        return Vec3(m * Vec4(0, 0, 0, 1));
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"root moves",
         [&] {
             root.setPosition({3, 0, 0});
         }},
        {"root turns",
         [&] {
             root.setRotation(eulerDegrees({0, 90, 0}));
         }},
        {"root grows", [&] { root.setLocalScale(Vec3(2.0f)); }},
        {"middle turns by Euler angles",
         [&] {
             mid.setLocalEulerAngles({0, 0, 45});
         }},
        {"middle turns about itself",
         [&] {
             mid.rotateSelf({10, 0, 0});
         }},
        {"middle moves under another parent", [&] { mid.setParent(&other, false); }},
        {"middle becomes a root", [&] { mid.setParent(nullptr, false); }},
        {"middle back under the root, keeping its place", [&] { mid.setParent(&root); }},
    };
    for (const auto& change : changes) {
        (void)leaf.position(); // a value kept from this read must not outlive the change
        change.apply();
        Vec3 want = walked(leaf);
        EXPECT_NEAR(glm::length(leaf.position() - want), 0.0f, 1e-4) << change.what;
        EXPECT_NEAR(glm::length(Vec3(leaf.localToWorld() * Vec4(0, 0, 0, 1)) - want), 0.0f, 1e-4)
            << change.what;
    }
}

TEST(Refs, KnowWhenObjectsAndComponentsAreGone) {
    std::vector<std::string> j; // outlives the world: its last callbacks still write here
    World world;
    Object& o = world.createObject("A");
    Ref<Object> ref = o.ref();
    Ref<Probe> probe = o.getComponentRef<Probe>();
    EXPECT_FALSE(probe);
    o.addComponent<Probe>(j, "a");
    probe = o.getComponentRef<Probe>();
    ASSERT_TRUE(probe);
    o.destroy();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probe);
    world.step(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_TRUE(ref.wasSet());
}

// A Ref kept past its world (a static instance, a test's handle) is empty and safe to drop: the
// memory of its object waits for it.
TEST(Memory, ARefOutlivesItsWorldEmpty) {
    std::vector<std::string> j; // outlives the world: its last callbacks still write here
    auto world = std::make_unique<World>();
    Object& o = world->createObject("A");
    o.addComponent<Probe>(j, "a");
    Ref<Object> object = o.ref();
    Ref<Probe> probe = o.getComponentRef<Probe>();
    world.reset();
    EXPECT_FALSE(object);
    EXPECT_FALSE(probe);
    EXPECT_EQ(j.back(), "a.destroy");
    object.reset();
    probe.reset();
}

// A Ref copied to another thread (an ad network's callback thread keeps one) may be the last hold on
// a destroyed object's memory: dropping it there while the main thread makes objects is safe.
TEST(Memory, ARefDroppedOnAnotherThreadIsSafe) {
    World world;
    Object& o = world.createObject("A");
    o.addComponent<Component>();
    std::atomic<bool> go{false};
    std::thread holder([object = o.ref(), component = o.getComponentRef<Component>(), &go]() mutable {
        while (!go)
            std::this_thread::yield();
        object.reset();
        component.reset();
    });
    o.destroy();
    world.step(kFrame);
    go = true;
    for (int i = 0; i < 2000; ++i)
        world.createObject("B").addComponent<Component>();
    holder.join();
    world.step(kFrame);
    EXPECT_EQ(world.objectCount(), 2000u);
}

// The objects of a scene that goes give their memory back; the next scene's keep theirs.
TEST(Memory, ASceneChangeGivesBackTheOldScenesMemory) {
    World world;
    world.setSceneBuilder([](World& w, const std::string& name, std::vector<std::shared_ptr<Object>>& roots) {
        int count = name == "Big" ? 5000 : 10;
        for (int i = 0; i < count; ++i) {
            roots.push_back(w.makeDetached(name));
            roots.back()->addComponent<Component>();
        }
        return true;
    });
    ASSERT_TRUE(world.loadFirstScene("Big"));
    std::size_t big = world.pool().chunkBytes();
    world.loadScene("Small");
    world.step(kFrame);
    EXPECT_EQ(world.activeScene().roots().size(), 10u);
    EXPECT_LT(world.pool().chunkBytes() * 10, big);
}

TEST(Tags, IndexFollowsTagChangesActivationAndDestruction) {
    World world;
    std::vector<Object*> made;
    for (int i = 0; i < 6; ++i) {
        Object& o = world.createObject("o" + std::to_string(i));
        o.setTag(i % 2 ? "shape" : "earth");
        made.push_back(&o);
    }
    EXPECT_EQ(world.findAllTagged("shape").size(), 3u);
    made[1]->setTag("earth");
    made[3]->setActive(false);
    made[5]->destroy();
    EXPECT_EQ(world.findAllTagged("shape").size(), 0u);
    world.step(kFrame);
    EXPECT_EQ(world.findAllTagged("earth").size(), 4u);
    made[3]->setActive(true);
    ASSERT_EQ(world.findAllTagged("shape").size(), 1u);
    EXPECT_EQ(world.findAllTagged("shape")[0], made[3]);
    EXPECT_EQ(world.findTagged("nothing"), nullptr);
}

} // namespace
