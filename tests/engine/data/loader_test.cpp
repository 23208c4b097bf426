/*
 * Turns scene JSON into objects with SceneLoader and checks the objects, field values and log
 * lines that come out. makeRegistry ties the component structs to their JSON names, and
 * LoaderFixture builds a world, asset store and loader around that registry. A test then either
 * loads a scene from the fixtures folder through the World or parses an inline document and hands
 * it to buildDocument. Content mistakes do not stop a build: they are counted in errorsOfLastBuild
 * and logged, so a test that reads the log makes its LogCapture before it loads anything.
 */
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/prefs/json_text.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A plain record held by value in Holder::levels, not a component. It is registered as
// "LevelSetting", and error lines use that name instead of the struct's.
struct Level {
    float Time = 0;
    Ref<Object> Planet;
};

// Has a field for each kind of value the tests read from JSON, from plain numbers to references,
// lists, records, a template and an event hook.
struct Holder : Component {
    int count = 0;
    float speed = 0;
    std::string label;
    // Starts filled so that the Sample test can tell a cleared optional from an untouched one:
    // has_value() turns false only if loading emptied it.
    std::optional<std::string> maybe = "x";
    bool on = false;
    Color colour{1};
    Vec3 dir{0};
    Ref<Object> target;
    std::vector<Ref<Object>> many;
    std::vector<Level> levels;
    std::shared_ptr<SpawnTemplate> bomb;
    EventHook onRaise;
    // added and pings are left out of the registry, so JSON cannot set them. They change only
    // through Add and Ping, which makes them proof that a bound operation ran.
    int added = 0;
    int pings = 0;
    void Add(int n) { added += n; }
    void Ping() { ++pings; }
};

// A base that lends its fields and operation to the dials built on it.
struct Meter : Component {
    // The default 1 differs from both the loaded 2.5 and the 0 that Reset leaves, so neither check
    // can pass by accident.
    float level = 1;
    void Reset() { level = 0; }
};

struct Dial : Meter {
    int ticks = 0;
};

Registry makeRegistry() {
    Registry r;
    // Has to come before Dial, because inherits needs its base registered already. Registering
    // with base instead of type also means that "Meter" cannot be placed in a scene, which the
    // BaseOnly case checks.
    r.base<Meter>("Meter").field("level", &Meter::level).op("Reset", &Meter::Reset);
    r.type<Dial>("Dial").inherits<Meter>().field("ticks", &Dial::ticks);
    r.record<Level>("LevelSetting").field("Time", &Level::Time).field("Planet", &Level::Planet);
    r.type<Holder>("Holder")
        .field("count", &Holder::count)
        .field("speed", &Holder::speed)
        .field("label", &Holder::label)
        .field("maybe", &Holder::maybe)
        .field("on", &Holder::on)
        .field("colour", &Holder::colour)
        .field("dir", &Holder::dir)
        .field("target", &Holder::target)
        .field("many", &Holder::many)
        .field("levels", &Holder::levels)
        .field("bomb", &Holder::bomb)
        .field("onRaise", &Holder::onRaise)
        .op("Add", &Holder::Add)
        .op("Ping", &Holder::Ping);
    return r;
}

const std::string kFixtures = std::string(CRATER_SOURCE_DIR) + "/tests/engine/data/fixtures";

struct LoaderFixture : ::testing::Test {
    World world;
    Registry registry = makeRegistry();
    AssetStore assets;
    // Members are built in the order they are declared, and this one takes the three above it, so
    // it must stay below them.
    std::shared_ptr<SceneLoader> loader = std::make_shared<SceneLoader>(world, registry, assets, kFixtures);
    // The world gets the same loader that the tests ask for errorsOfLastBuild, so a scene loaded
    // through the world can be checked there too.
    LoaderFixture() { world.addSystem(loader); }
};

// The expected values come from the Sample scene and its templates in the fixtures folder; a
// change there needs a matching change here.
TEST_F(LoaderFixture, SceneFieldsReferencesBindingsAndTemplates) {
    LogCapture log;
    ASSERT_TRUE(world.loadFirstScene("Sample"));
    EXPECT_EQ(loader->errorsOfLastBuild(), 0) << ::testing::PrintToString(log.texts());
    Object* manager = world.find("Manager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->tag(), "LevelController");
    EXPECT_EQ(Layers::name(manager->layer()), "Interface");
    EXPECT_EQ(manager->localScale(), Vec3(2.0f));
    auto* h = manager->getComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 3);
    EXPECT_FLOAT_EQ(h->speed, 1.5f);
    EXPECT_EQ(h->label, "hi");
    EXPECT_FALSE(h->maybe.has_value());
    // Alpha is kept as a share of 255: 128 / 255 is about 0.502. The tolerance absorbs float
    // rounding.
    EXPECT_NEAR(h->colour.a, 128 / 255.0f, 1e-6);
    Object* panel = world.activeScene().findRoot("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeOwn());
    EXPECT_EQ(panel->rect().extraSize, Vec2(200, 50));
    // Compares addresses, so the reference must lead to the very object in the scene and not to an
    // equal copy.
    EXPECT_EQ(h->target.get(), panel->findChild("Button"));
    ASSERT_EQ(h->many.size(), 2u);
    EXPECT_EQ(h->many[0].get(), panel);
    ASSERT_EQ(h->levels.size(), 2u);
    EXPECT_EQ(h->levels[0].Time, 90);
    EXPECT_EQ(h->levels[0].Planet.get(), panel);
    ASSERT_TRUE(h->bomb);
    EXPECT_EQ(h->bomb->id, "bomb");

    // A disabled component still answers bound operations: one raise leaves added at 5 and pings
    // at 1.
    auto* buttonHolder = panel->findChild("Button")->getComponent<Holder>();
    EXPECT_FALSE(buttonHolder->enabled());
    h->onRaise.raise();
    EXPECT_EQ(buttonHolder->added, 5);
    EXPECT_EQ(buttonHolder->pings, 1);

    Object* placed = world.find("PlacedBomb");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->tag(), "Bullet");
    auto* bombHolder = placed->getComponent<Holder>();
    EXPECT_EQ(bombHolder->count, 9);
    // A reference inside a template must lead to the child of this placed clone, not to the
    // template's own data.
    EXPECT_EQ(bombHolder->target.get(), placed->findChild("Trail"));
}

TEST_F(LoaderFixture, TypesInheritTheFieldsAndOperationsOfTheirBase) {
    LogCapture log;
    std::string error;
    auto doc = parseJson(R"({"objects":[
        {"name":"D","components":[{"type":"Dial","level":2.5,"ticks":3}]},
        {"name":"H","components":[{"type":"Holder","onRaise":[{"target":"D","op":"Reset"}]}]}]})",
                         JsonLimits{}, error);
    ASSERT_TRUE(doc) << error;
    std::vector<std::shared_ptr<Object>> roots;
    // Builds into roots without loading a scene into the world. The path is only a label here, the
    // one that error lines quote.
    loader->buildDocument(*doc, "scenes/Dials.json", roots);
    EXPECT_EQ(loader->errorsOfLastBuild(), 0) << ::testing::PrintToString(log.texts());
    ASSERT_EQ(roots.size(), 2u);
    auto* dial = roots[0]->getComponent<Dial>();
    ASSERT_NE(dial, nullptr);
    EXPECT_FLOAT_EQ(dial->level, 2.5f);
    EXPECT_EQ(dial->ticks, 3);
    // The hook names the object D and the operation Reset, which Dial has only through Meter.
    // Raising it takes level from 2.5 to 0.
    roots[1]->getComponent<Holder>()->onRaise.raise();
    EXPECT_FLOAT_EQ(dial->level, 0.0f);
}

// Meter is missing from this registry when inherits runs. Dial is still registered, but without
// level, so findField gives null.
TEST(Registry, ABaseRegisteredTooLateIsReported) {
    LogCapture log;
    Registry r;
    r.type<Dial>("Dial").inherits<Meter>().field("ticks", &Dial::ticks);
    EXPECT_TRUE(log.containsPrefix("Registry: the base of Dial is not registered before it"));
    EXPECT_EQ(r.findType("Dial")->findField("level"), nullptr);
}

// Registering Meter again replaces its content while Dial keeps pointing at the same entry. The
// second registration names level but not Reset, so Dial still finds the field and loses the
// operation.
TEST(Registry, ABaseRegisteredAgainStaysTheBaseOfItsTypes) {
    Registry r = makeRegistry();
    r.base<Meter>("Meter").field("level", &Meter::level);
    const Registry::Type* dial = r.findType("Dial");
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dial->base, r.findType("Meter"));
    EXPECT_NE(dial->findField("level"), nullptr);
    EXPECT_EQ(dial->findOperation("Reset"), nullptr);
}

TEST_F(LoaderFixture, SpawnedClonesAreIndependent) {
    world.loadFirstScene("Sample");
    auto* h = world.find("Manager")->getComponent<Holder>();
    Object* a = instantiate(world, *h->bomb, {1, 0, 0}, kIdentity);
    Object* b = instantiate(world, *h->bomb, {2, 0, 0}, kIdentity);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // Each clone's reference must lead to its own Trail; a link shared between clones would fail
    // one of these two checks.
    EXPECT_EQ(a->getComponent<Holder>()->target.get(), a->findChild("Trail"));
    EXPECT_EQ(b->getComponent<Holder>()->target.get(), b->findChild("Trail"));
    EXPECT_EQ(b->position(), Vec3(2, 0, 0));
}

// A template placed in a scene reaches the scene's objects by paths from the scene root, and its own
// objects by its root's own name even when the scene renames the clone.
TEST_F(LoaderFixture, PlacedTemplatesReachTheSceneAroundThem) {
    LogCapture log;
    std::string error;
    auto doc = parseJson(R"({"objects": [{"name": "Manager", "components": [{"type": "Holder"}]},
        {"template": "panel", "name": "PausePanel"}]})",
                         JsonLimits{1u << 20, 64}, error);
    ASSERT_TRUE(doc) << error;
    std::vector<std::shared_ptr<Object>> roots;
    ASSERT_TRUE(loader->buildDocument(*doc, "scenes/Placed.json", roots));
    EXPECT_EQ(loader->errorsOfLastBuild(), 0) << ::testing::PrintToString(log.texts());
    ASSERT_EQ(roots.size(), 2u);
    auto* panel = roots[1]->getComponent<Holder>();
    EXPECT_EQ(roots[1]->name(), "PausePanel");
    EXPECT_EQ(panel->target.get(), roots[0].get());
    ASSERT_EQ(panel->many.size(), 1u);
    EXPECT_EQ(panel->many[0].get(), roots[1]->findChild("Inner"));
    panel->onRaise.raise();
    // The panel's hook reaches the Holder on Manager, an object outside the template.
    EXPECT_EQ(roots[0]->getComponent<Holder>()->added, 2);

    // Spawned on its own there is no scene around it: an error line, and the rest still loads.
    auto t = assets.get<SpawnTemplate>("panel", error);
    ASSERT_TRUE(t) << error;
    auto alone = loader->buildTemplate(*t);
    ASSERT_TRUE(alone);
    EXPECT_EQ(loader->errorsOfLastBuild(), 2);
    EXPECT_TRUE(log.containsPrefix(
        "Content error in templates/panel.json: Panel: Holder.target: no scene around this template"));
    // The reference that stays within the template resolves even though the one to the scene
    // failed.
    EXPECT_EQ(alone->getComponent<Holder>()->many[0].get(), alone->findChild("Inner"));
}

// name becomes part of the test's name, so it must be unique and made of letters and digits.
// expectedLinePart is the start of the message after the file name, not the whole line.
struct BadCase {
    const char* name;
    const char* doc;
    const char* expectedLinePart;
};

class ContentErrors : public LoaderFixture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(ContentErrors, NameFileObjectAndField) {
    LogCapture log;
    std::vector<std::shared_ptr<Object>> roots;
    std::string error;
    auto doc = parseJson(GetParam().doc, JsonLimits{1u << 20, 400}, error);
    ASSERT_TRUE(doc) << error;
    loader->buildDocument(*doc, "scenes/Bad.json", roots);
    // Only a lower bound: a case may count further errors as long as the expected line is among
    // those logged.
    EXPECT_GE(loader->errorsOfLastBuild(), 1);
    EXPECT_TRUE(
        log.containsPrefix(std::string("Content error in scenes/Bad.json: ") + GetParam().expectedLinePart))
        << ::testing::PrintToString(log.texts());
}

// Expected lines give the object's path, then the component and field, with an index inside lists:
// B under A reads "A/B: Holder.target", and a wrong key in the first record reads "A:
// Holder.levels[0].Tim".
INSTANTIATE_TEST_SUITE_P(
    Table, ContentErrors,
    ::testing::Values(
        BadCase{"UnknownType", R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
                "A: components: unknown component type 'Nope'"},
        BadCase{"BaseOnly", R"({"objects":[{"name":"A","components":[{"type":"Meter"}]}]})",
                "A: components: 'Meter' only lends its fields to other types and cannot be placed"},
        BadCase{"UnknownField", R"({"objects":[{"name":"A","components":[{"type":"Holder","cnt":1}]}]})",
                "A: Holder.cnt: unknown field"},
        BadCase{"WrongValueType",
                R"({"objects":[{"name":"A","components":[{"type":"Holder","count":"3"}]}]})",
                "A: Holder.count: expected a whole number"},
        BadCase{
            "MissingReference",
            R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Holder","target":{"ref":"A/Z"}}]}]}]})",
            "A/B: Holder.target: no object at path 'A/Z'"},
        BadCase{
            "BadBinding",
            R"({"objects":[{"name":"A","components":[{"type":"Holder","onRaise":[{"target":"A","op":"Fly"}]}]}]})",
            "A: Holder.onRaise: no operation 'Fly' on 'A'"},
        BadCase{"RecordField",
                R"({"objects":[{"name":"A","components":[{"type":"Holder","levels":[{"Tim":3}]}]}]})",
                "A: Holder.levels[0].Tim: unknown field of LevelSetting"},
        BadCase{"NotAnObject", R"({"objects":[{"name":"A","children":[3]}]})",
                "A: an object entry must be a JSON object"},
        BadCase{"OverrideNotAnObject", R"({"objects":[{"name":"A","override":[3]}]})",
                "A: override: expected an object"}),
    [](const auto& info) { return info.param.name; });

TEST_F(LoaderFixture, NestingBeyondTheLimitIsAnErrorNotACrash) {
    LogCapture log;
    std::string doc = R"({"objects":[{"name":"L")";
    for (int i = 0; i < 60; ++i)
        doc += R"(,"children":[{"name":"L")";
    // Closes the innermost object. Each "]}" in the loop then closes one children array and the
    // object holding it, so its count must match the opening loop; the last "]}" closes the
    // objects array and the document.
    doc += "}";
    for (int i = 0; i < 60; ++i)
        doc += "]}";
    doc += "]}";
    std::string error;
    // The parser's limits are wide enough to let this document through, so the error below comes
    // from the loader's own nesting limit.
    auto parsed = parseJson(doc, JsonLimits{1u << 20, 400}, error);
    ASSERT_TRUE(parsed) << error;
    std::vector<std::shared_ptr<Object>> roots;
    loader->buildDocument(*parsed, "scenes/Deep.json", roots);
    // Checks only the first three steps of the path, which leaves the exact depth of the limit
    // open. The root object is still built.
    EXPECT_TRUE(log.containsPrefix("Content error in scenes/Deep.json: L/L/L"));
    EXPECT_EQ(roots.size(), 1u);
}

TEST_F(LoaderFixture, UnreadableSceneKeepsTheGameRunning) {
    LogCapture log;
    EXPECT_FALSE(world.loadFirstScene("Missing"));
    EXPECT_TRUE(log.containsPrefix("Scene 'Missing' could not be loaded: cannot open"));
}

} // namespace
