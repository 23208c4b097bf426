/*
 * Runs the Animator component inside a stepping world, with scenes written as JSON. The fixture
 * registers the component types, and the loader turns a document into objects whose animation
 * events and hooks are bound to operations on other objects. A trigger, set directly or through
 * such a hook, then changes the state as frames pass; events ring the Bell and poses move the
 * Door. Tests load first, then step, since the helpers look objects up by name in the loaded
 * scene.
 */
#include "engine/anim/anim_registration.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/data/scene_loader.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 50;

// Counts calls of its bound operation, so a test can tell one ring from none or several.
struct Bell : Component {
    int rings = 0;
    void ring() { ++rings; }
};

struct Switch : Component {
    // Filled from the scene's "onPress" list; raising it runs the operations bound there.
    EventHook onPress;
};

// A door that swings open on "Open": the swing creaks half way through and settles in Open.
const char* kScene = R"({ "objects": [
  { "name": "Door", "components": [ { "type": "Animator",
      "controller": {
        "initial": "Closed",
        "states": [ { "name": "Closed" },
                    { "name": "Opening", "length": 1, "loop": false, "events": [ [0.5, "Creak"] ] },
                    { "name": "Open" } ],
        "transitions": [ { "from": "Closed", "to": "Opening", "trigger": "Open" },
                         { "from": "Opening", "to": "Open", "exitTime": 1 } ] },
      "events": [ { "event": "Creak", "target": "Bell", "op": "Ring" } ] } ] },
  { "name": "Bell", "components": [ { "type": "Bell" } ] },
  { "name": "Switch", "components": [ { "type": "Switch",
      "onPress": [ { "target": "Door", "op": "SetTrigger", "arg": "Open" } ] } ] }
] })";

struct AnimWorld : ::testing::Test {
    World world;
    Registry registry;
    AssetStore assets;
    std::shared_ptr<SceneLoader> loader;

    AnimWorld() {
        // Types have to be registered before a scene is loaded, as the document refers to them by
        // these names.
        registerAnimTypes(registry);
        registry.type<Bell>("Bell").op("Ring", &Bell::ring);
        registry.type<Switch>("Switch").field("onPress", &Switch::onPress);
        loader = std::make_shared<SceneLoader>(world, registry, assets, ".");
        world.addSystem(loader);
    }

    void load(const std::string& text) {
        const Json doc = Json::parse(text);
        // The document is captured by value because the builder is stored in the world and may be
        // called after this function has returned.
        world.setSceneBuilder([this, doc](World&, const std::string& name, auto& roots) {
            return loader->buildDocument(doc, name, roots);
        });
        // A fatal assertion leaves only this function; the calling test would still go on.
        ASSERT_TRUE(world.loadFirstScene("Test"));
    }

    void run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a quotient that falls just below a
        // whole number does not lose one: 0.7 s is 35 frames.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
            world.step(kFrame);
    }

    // Looked up afresh on each call and dereferenced unchecked, so the loaded scene must contain
    // the Door; rings() needs the Bell in the same way.
    Animator& door() { return *world.find("Door")->getComponent<Animator>(); }
    int rings() { return world.find("Bell")->getComponent<Bell>()->rings; }
};

TEST_F(AnimWorld, TriggerPlaysTheNextStateWhoseEventRingsTheBoundOperationOnce) {
    load(kScene);
    ASSERT_EQ(loader->errorsOfLastBuild(), 0);
    run(0.5);
    EXPECT_EQ(door().currentState(), "Closed");
    door().setTrigger("Open");
    run(0.2);
    EXPECT_TRUE(door().isInState("Opening"));
    EXPECT_EQ(rings(), 0);
    // Opening has now played about 0.6 s, past the creak at 0.5. The next 0.6 s passes its end at
    // 1 s, and Open has no event to ring again.
    run(0.4);
    EXPECT_EQ(rings(), 1);
    run(0.6);
    EXPECT_EQ(door().currentState(), "Open");
    run(2);
    EXPECT_EQ(rings(), 1);
}

TEST_F(AnimWorld, BoundSetTriggerOperationStartsTheAnimation) {
    load(kScene);
    world.step(kFrame);
    world.find("Switch")->getComponent<Switch>()->onPress.raise();
    run(0.1);
    EXPECT_EQ(door().currentState(), "Opening");
}

TEST_F(AnimWorld, UnknownTriggerWarnsNamingTriggerAndObjectAndChangesNothing) {
    load(kScene);
    world.step(kFrame);
    LogCapture log;
    door().setTrigger("Explode");
    EXPECT_TRUE(log.contains("Animator on 'Door' has no trigger 'Explode'"))
        << ::testing::PrintToString(log.texts());
    run(1);
    EXPECT_EQ(door().currentState(), "Closed");
    EXPECT_EQ(rings(), 0);
}

struct Pace {
    const char* what;
    float timeScale;
    float speed;
    // Counted in stepped time, not game time: the creak lies 0.5 s into Opening, so this is 0.5 /
    // (timeScale * speed), for example 1.0 at half time scale.
    double secondsToCreak; // after the trigger; < 0: never
};

class AnimatorPace : public AnimWorld, public ::testing::WithParamInterface<Pace> {};

TEST_P(AnimatorPace, EventsComeOnGameTimeScaledBySpeed) {
    load(kScene);
    world.step(kFrame);
    world.time().setTimeScale(GetParam().timeScale);
    door().speed = GetParam().speed;
    door().setTrigger("Open");
    double creak = -1;
    // t is the time at the end of the step about to run. The limit of 3 s ends the paused case,
    // where no creak comes.
    for (double t = kFrame; t < 3 && creak < 0; t += kFrame) {
        world.step(kFrame);
        if (rings() > 0) creak = t;
    }
    if (GetParam().secondsToCreak < 0) {
        EXPECT_LT(creak, 0);
        // With time stopped even the trigger that was set is not acted on.
        EXPECT_EQ(door().currentState(), "Closed");
        return;
    }
    // A creak is noticed only at the end of a frame, hence the margin of one and a half frames.
    EXPECT_NEAR(creak, GetParam().secondsToCreak, 1.5 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorPace,
                         ::testing::Values(Pace{"Normal", 1, 1, 0.5}, Pace{"HalfTimeScale", 0.5f, 1, 1.0},
                                           Pace{"DoubleSpeed", 1, 2, 0.25}, Pace{"Paused", 0, 1, -1}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(AnimWorld, RunTimeListenersRunAfterTheBoundOperations) {
    load(kScene);
    world.step(kFrame);
    std::vector<int> seen;
    // Records the count as the listener sees it: 1 means the bound Ring had already run, 0 would
    // mean the listener came first.
    door().addEventListener("Creak", [&] { seen.push_back(rings()); });
    door().setTrigger("Open");
    run(0.7);
    EXPECT_EQ(seen, std::vector<int>{1});
}

TEST_F(AnimWorld, StatesMoveTheObjectToTheirPoses) {
    load(R"({ "objects": [ { "name": "Door", "position": [0, 0, 3], "components": [ { "type": "Animator",
        "controller": { "states": [ { "name": "Closed" }, { "name": "Open", "loop": false } ],
                        "transitions": [ { "from": "Closed", "to": "Open", "trigger": "Open" } ] },
        "poses": [ { "state": "Closed", "position": [0, 0, 1], "duration": 5 },
                   { "state": "Open", "rotation": [0, 90, 0], "scale": 2, "duration": 1 } ] } ] } ] })");
    ASSERT_EQ(loader->errorsOfLastBuild(), 0);
    Object& o = door().object();
    run(0.1);
    // The starting state's pose is taken at once.
    EXPECT_EQ(o.localPosition(), Vec3(0, 0, 1));
    EXPECT_NEAR(o.localEulerAngles().y, 0, 1e-3f);
    door().setTrigger("Open");
    run(0.5);
    // Halfway through the 1 s move the turn is 45 of 90 degrees and the scale 1.5 between 1 and 2.
    // One frame is 1.8 degrees, so the margin allows for a frame more or less.
    EXPECT_NEAR(o.localEulerAngles().y, 45, 3);
    EXPECT_NEAR(o.localScale().x, 1.5f, 0.05f);
    run(1);
    EXPECT_NEAR(o.localEulerAngles().y, 90, 1e-2f);
    EXPECT_EQ(o.localScale(), Vec3(2));
    // The Open pose gives no position, so the one from Closed stays.
    EXPECT_EQ(o.localPosition(), Vec3(0, 0, 1));
}

TEST_F(AnimWorld, BadControllerDataIsReportedAndTheRestLoads) {
    LogCapture log;
    load(R"({ "objects": [ { "name": "Door", "components": [ { "type": "Animator",
        "controller": { "states": [ { "name": "Idle", "events": [ [0.5] ] }, { "name": "Wave" } ],
                        "transitions": [ { "from": "Idle", "to": "Nowhere", "trigger": "Go" } ] },
        "events": [ { "target": "Door", "op": "SetTrigger" } ],
        "poses": [ { "state": "Wave", "spin": 3 } ] } ] } ] })");
    // The event without a name, the transition to a missing state, the binding without an event
    // and the odd pose key do not stop the load; the build counts three errors.
    EXPECT_EQ(loader->errorsOfLastBuild(), 3) << ::testing::PrintToString(log.texts());
    // No initial state is given, so the first one plays.
    EXPECT_EQ(door().currentState(), "Idle");
    EXPECT_TRUE(log.containsPrefix("Animator on 'Door': ")) << ::testing::PrintToString(log.texts());
}

} // namespace
} // namespace engine
