/*
 * Checks how an Image's fill, alpha and fades behave, and what ui.collectDraws() reports for a
 * small element tree. Each test gets a fresh canvas holding one 200 x 20 bar image. Fades only
 * advance through frame(), whose second argument is the step in seconds, while the draw list is
 * read directly after the setters. The bar is created first, so it is draws[0] and later elements
 * follow it.
 */
#include "ui_fixture.h"

#include "engine/ui/text.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

struct UiVisualTest : UiFixture {
    Object& canvas = makeCanvas();
    Image& image = makeElement("Bar", canvas, {0, 0}, {200, 20}).addComponent<Image>();
};

TEST_F(UiVisualTest, FillAmountClamps) {
    const std::pair<float, float> cases[] = {
        {-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {1.5f, 1.0f}};
    for (auto [set, expected] : cases) {
        image.setFillAmount(set);
        EXPECT_FLOAT_EQ(image.fillAmount(), expected) << set;
    }
}

TEST_F(UiVisualTest, CrossFadeReachesItsAlphaOnTheGameClock) {
    frame();
    image.crossFadeAlpha(0.0f, 1.0f, false);
    // Ten frames of 0.05 s are half of the 1 s fade, so alpha has gone from 1 to 0.5; the next ten
    // finish it.
    for (int i = 0; i < 10; ++i)
        frame({}, 0.05);
    EXPECT_NEAR(image.alpha(), 0.5f, 1e-4f);
    EXPECT_TRUE(image.isFading());
    for (int i = 0; i < 10; ++i)
        frame({}, 0.05);
    EXPECT_FLOAT_EQ(image.alpha(), 0.0f);
    EXPECT_FALSE(image.isFading());
}

TEST_F(UiVisualTest, CrossFadeOnTheRealClockRunsWhilePaused) {
    frame();
    world.time().setTimeScale(0.0f);
    image.crossFadeAlpha(0.2f, 0.5f, false);
    // Three seconds of frames at time scale 0, six times the fade's length, must not move a fade
    // on the game clock.
    for (int i = 0; i < 60; ++i)
        frame({}, 0.05);
    EXPECT_FLOAT_EQ(image.alpha(), 1.0f); // game time stood still

    // The last argument selects the real clock, so 10 x 0.05 s completes the 0.5 s fade despite
    // the pause.
    image.crossFadeAlpha(0.2f, 0.5f, true);
    for (int i = 0; i < 10; ++i)
        frame({}, 0.05);
    EXPECT_FLOAT_EQ(image.alpha(), 0.2f);
}

TEST_F(UiVisualTest, SettingAlphaStopsAFade) {
    frame();
    image.crossFadeAlpha(0.0f, 1.0f, false);
    image.setAlpha(0.7f);
    // A fade still running would have pulled alpha away from 0.7 during this half second.
    frame({}, 0.5);
    EXPECT_FLOAT_EQ(image.alpha(), 0.7f);
}

TEST_F(UiVisualTest, DrawListIsBackToFrontWithTintsAndScaledText) {
    setScreen({2560, 1440});
    image.setColor({1, 0, 0, 1});
    image.setAlpha(0.5f);
    image.setFillMode(FillMode::Horizontal);
    image.setFillAmount(0.25f);
    int clicks = 0;
    Button& button = makeButton("Button", canvas, {0, 0}, {100, 100}, &clicks);
    Text& label = makeElement("Label", button.object(), {0, 0}, {100, 100}).addComponent<Text>();
    label.setText("Play");
    label.setFontSize(30);
    label.setAlignment(TextAlign::Center);
    makeElement("Hidden", canvas, {0, 0}, {10, 10}).addComponent<Image>().setColor({1, 1, 1, 0});

    auto draws = ui.collectDraws();
    // Bar, button and label. The fourth element has alpha 0 and is left out of the list.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].kind, UiDraw::Kind::Image);
    EXPECT_EQ(draws[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(draws[0].fill, FillMode::Horizontal);
    EXPECT_FLOAT_EQ(draws[0].fillAmount, 0.25f);
    // At 2560 x 1440 the canvas scale is 2, so the 200 wide bar covers 400 pixels and font size 30
    // becomes 60.
    EXPECT_FLOAT_EQ(draws[0].box.size().x, 400.0f);
    EXPECT_EQ(draws[1].color, Color(1.0f)); // the button's normal tint
    EXPECT_EQ(draws[2].kind, UiDraw::Kind::Text);
    EXPECT_EQ(draws[2].text, "Play");
    EXPECT_FLOAT_EQ(draws[2].fontPixels, 60.0f);
    EXPECT_EQ(draws[2].align, TextAlign::Center);

    // Beside the transparent image at the centre, which would take the press.
    press({1340, 780});
    EXPECT_EQ(ui.collectDraws()[1].color, button.pressedTint());
    release({1340, 780});
    button.setInteractable(false);
    EXPECT_EQ(ui.collectDraws()[1].color, button.disabledTint());

    canvas.getComponent<Canvas>()->setEnabled(false);
    EXPECT_TRUE(ui.collectDraws().empty());
}

TEST_F(UiVisualTest, PreserveAspectFitsTheSpriteInsideTheBox) {
    SpriteShape wide;
    wide.width = 40;
    wide.height = 10;
    image.setSprite(std::make_shared<Sprite>("wide", wide));
    image.setKeepAspect(true);
    image.object().rect().extraSize = {200, 200};
    auto draws = ui.collectDraws();
    ASSERT_EQ(draws.size(), 1u);
    // The sprite is 4:1, so the 200 x 200 box is limited by its width and the height becomes 200 /
    // 4 = 50, around an unchanged centre.
    EXPECT_FLOAT_EQ(draws[0].box.size().x, 200.0f);
    EXPECT_FLOAT_EQ(draws[0].box.size().y, 50.0f);
    EXPECT_FLOAT_EQ(draws[0].box.center().y, 360.0f);
}

TEST_F(UiVisualTest, OverrideSpriteIsDrawnWhileSet) {
    auto on = std::make_shared<Sprite>("icon-sound-on", SpriteShape{});
    auto off = std::make_shared<Sprite>("icon-sound-off", SpriteShape{});
    image.setSprite(on);
    image.setToggledSprite(off);
    EXPECT_EQ(ui.collectDraws()[0].sprite, off);
    image.setToggledSprite(nullptr);
    EXPECT_EQ(ui.collectDraws()[0].sprite, on);
}

TEST_F(UiVisualTest, RotationIsSummedDownTheTree) {
    Object& parent = makeElement("Spinner", canvas, {0, 0}, {50, 50});
    parent.setLocalEulerAngles({0, 0, 30});
    Object& child = makeElement("Needle", parent, {0, 0}, {10, 40});
    child.setLocalEulerAngles({0, 0, 15});
    child.addComponent<Image>();
    auto draws = ui.collectDraws();
    ASSERT_EQ(draws.size(), 2u);
    // 30 degrees from the parent plus 15 of its own. The parent has no Image and adds no entry, so
    // the child is draws[1].
    EXPECT_NEAR(draws[1].rotationDegrees, 45.0f, 1e-3f);
    ScreenQuad r = toScreenQuad(draws[1], 7);
    EXPECT_EQ(r.texture, 7u);
    EXPECT_NEAR(r.rotationDegrees, 45.0f, 1e-3f);
}

} // namespace
