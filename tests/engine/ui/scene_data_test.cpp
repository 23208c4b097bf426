/*
 * Loads scenes from data files and checks that the UI components built from them have the
 * described values and react to taps like ones made in code. The fixture registers the UI types,
 * attaches the sprite loader and adds a scene loader to the world, so a test just names a scene
 * and looks up objects by path. One scene loads without errors; another holds wrong values that
 * must be reported while the rest still loads.
 */
#include "ui_fixture.h"

#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite_loader.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_registration.h"
#include "engine/ui/ui_types.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

const std::string kFixtures = std::string(CRATER_SOURCE_DIR) + "/tests/engine/ui/fixtures";
const std::string kContent = std::string(CRATER_SOURCE_DIR) + "/content/shell";

Registry uiRegistry() {
    Registry r;
    registerUiTypes(r);
    return r;
}

struct SceneDataTest : UiFixture {
    Registry registry = uiRegistry();
    AssetStore assets;
    // Built from the registry and the asset store, so both must be declared above it.
    std::shared_ptr<SceneLoader> loader = std::make_shared<SceneLoader>(world, registry, assets, kFixtures);
    SceneDataTest() {
        // The sprite loader has to be attached before a scene loads, because images in the data
        // refer to sprites by id.
        addSpriteLoader(assets, kContent);
        world.addSystem(loader);
        world.keepAcrossScenes(probe.object()); // the scene load replaces the active scene
    }
};

TEST_F(SceneDataTest, AMenuFromDataLaysOutAndTaps) {
    LogCapture log;
    ASSERT_TRUE(world.loadFirstScene("Menu"));
    // On failure the captured log is printed, which tells which value in the scene was refused.
    EXPECT_EQ(loader->errorsOfLastBuild(), 0) << ::testing::PrintToString(log.texts());
    frame();

    Object* play = world.find("Canvas/PlayButton");
    ASSERT_NE(play, nullptr);
    auto* image = play->getComponent<Image>();
    ASSERT_TRUE(image && image->sprite());
    EXPECT_EQ(image->sprite()->id, "button");
    EXPECT_NEAR(image->color().b, 1.0f, 1e-6f);
    EXPECT_EQ(play->getComponent<Button>()->pressedTint(), Color(0.5f, 0.5f, 0.5f, 1.0f));

    auto* timer = world.find("Canvas/Timer")->getComponent<Image>();
    EXPECT_EQ(timer->fillMode(), FillMode::Radial);
    EXPECT_FLOAT_EQ(timer->fillAmount(), 1.0f);

    auto* title = world.find("Canvas/Title")->getComponent<Text>();
    EXPECT_EQ(title->alignment(), TextAlign::Top);
    EXPECT_TRUE(title->bold());

    auto* slider = world.find("Canvas/SensSlider")->getComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    // The fill's right anchor is the value's share of the range, so 0.5 shows that the loaded
    // value already reached the fill without a drag.
    EXPECT_FLOAT_EQ(world.find("Canvas/SensSlider/Fill")->rect().anchorTo.x, 0.5f);

    auto* field = world.find("Canvas/NameInput")->getComponent<TextField>();
    EXPECT_EQ(field->maxCharacters(), 8);
    EXPECT_TRUE(world.find("Canvas/NameInput/Placeholder")->activeOwn());

    // Portrait: the canvas matches height, so 1280 high means a factor of 1280/720.
    setScreen({720, 1280});
    auto p = ui.screenPoint(*play);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 360.0f, 1e-3f);
    // The factor is 1280 / 720, about 1.78, so an offset of 100 units becomes about 177.8 pixels
    // and the button's centre lies near y 462.2.
    EXPECT_NEAR(p->y, 640.0f - 100.0f * 1280.0f / 720.0f, 1e-2f);
    // The icon takes no presses itself: the press lands on the button below it.
    EXPECT_EQ(ui.hitTest(*p), play);
    tap(*p);
    // The title changes through a press listener that came with the scene data; no test code
    // connects the two.
    EXPECT_EQ(title->text(), "Playing");
    EXPECT_EQ(probe.mouseDowns, 0);
}

TEST_F(SceneDataTest, WrongValuesAreReportedAndTheRestLoads) {
    LogCapture log;
    ASSERT_TRUE(world.loadFirstScene("Broken"));
    EXPECT_EQ(loader->errorsOfLastBuild(), 3) << ::testing::PrintToString(log.texts());
    auto* bar = world.find("Canvas/Bar")->getComponent<Image>();
    ASSERT_NE(bar, nullptr);
    // The refused fields keep a plain state, no sprite and no fill mode, while the fill amount of
    // the same component is still applied.
    EXPECT_EQ(bar->sprite(), nullptr);
    EXPECT_EQ(bar->fillMode(), FillMode::None);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
    auto* label = world.find("Canvas/Label")->getComponent<Text>();
    EXPECT_EQ(label->text(), "ok");
    bool namesField = false;
    // Both words must occur in the same log line; finding them in two separate lines does not
    // count.
    for (const auto& t : log.texts())
        namesField =
            namesField || (t.find("fillMode") != std::string::npos && t.find("Radial") != std::string::npos);
    EXPECT_TRUE(namesField) << ::testing::PrintToString(log.texts());
}

// Names match exactly, including case, and an unknown name gives an empty optional instead of a
// default.
TEST(UiNames, FillModesAndAlignments) {
    EXPECT_EQ(fillModeFromName("Vertical"), FillMode::Vertical);
    EXPECT_EQ(fillModeFromName("vertical"), std::nullopt);
    EXPECT_EQ(textAlignFromName("BottomRight"), TextAlign::BottomRight);
    EXPECT_EQ(textAlignFromName("Center"), TextAlign::Center);
    EXPECT_EQ(textAlignFromName("Middle"), std::nullopt);
}

} // namespace
