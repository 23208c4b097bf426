/*
 * These tests place elements on a canvas and compare the boxes UiLayout reports in screen pixels,
 * with y growing upwards. A box follows from the canvas scale factor, the anchors within the
 * parent, the element's offset and size, and the local scales above it. Tests change the screen,
 * safe area or scale between queries on the same objects, so results have to follow the current
 * state without a world step in between.
 */
#include "ui_fixture.h"

#include "engine/ui/ui_layout.h"

#include <cmath>

using namespace engine;
using engine::test::UiFixture;

namespace {

struct LayoutTest : UiFixture {};

struct ScreenCase {
    Vec2 screen;
    float scale; // expected canvas factor with the default 1280x720 reference, match 0.5
};

// Compares without tolerance, so it suits boxes that keep clear of the screen edges, unlike
// expectBox.
void expectInside(const UiBox& box, Vec2 screen) {
    EXPECT_GE(box.min.x, 0.0f);
    EXPECT_GE(box.min.y, 0.0f);
    EXPECT_LE(box.max.x, screen.x);
    EXPECT_LE(box.max.y, screen.y);
}

void expectBox(const UiBox& box, Vec2 min, Vec2 max) {
    EXPECT_NEAR(box.min.x, min.x, 1e-3f);
    EXPECT_NEAR(box.min.y, min.y, 1e-3f);
    EXPECT_NEAR(box.max.x, max.x, 1e-3f);
    EXPECT_NEAR(box.max.y, max.y, 1e-3f);
}

TEST_F(LayoutTest, CornersAndCentreFollowAnyScreen) {
    // The factor is the geometric mean of the width and height ratios to the reference. For
    // 1280x1440 the ratios are 1 and 2, giving sqrt(2) where a plain average would give 1.5; for
    // 720x1280 they are 0.5625 and 1.778, which cancel to 1.
    const ScreenCase cases[] = {
        {{1280, 720}, 1.0f},  {{720, 1280}, 1.0f}, // exp(mean(log(720/1280), log(1280/720)))
        {{2560, 1440}, 2.0f}, {{1920, 1080}, 1.5f}, {{1280, 1440}, std::sqrt(2.0f)},
    };
    Object& canvas = makeCanvas();
    Object& lowerLeft = makeElement("BottomLeft", canvas, {20, 30}, {100, 50});
    // With anchors and origin on the same corner, the offset is the gap between the screen's
    // corner and the element's own: at factor 1 the box runs from (20, 30) to (120, 80).
    lowerLeft.rect().anchorFrom = lowerLeft.rect().anchorTo = lowerLeft.rect().origin = Vec2(0, 0);
    Object& upperRight = makeElement("TopRight", canvas, {-20, -30}, {100, 50});
    // Measured from the top right, the offset must be negative to point into the screen.
    upperRight.rect().anchorFrom = upperRight.rect().anchorTo = upperRight.rect().origin = Vec2(1, 1);
    Object& centre = makeElement("Centre", canvas, {0, 0}, {300, 100});
    Object& stretch = makeElement("Stretch", canvas, {0, 0}, {-40, -40});
    // When the anchors are apart, the size is added to the span between them, so -40 leaves a
    // margin of 20 on each side: at 1280x720 the width is 1280 - 40 = 1240.
    stretch.rect().anchorFrom = Vec2(0);
    stretch.rect().anchorTo = Vec2(1);

    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y);
        setScreen(c.screen);
        EXPECT_NEAR(canvas.getComponent<Canvas>()->scaleFactor(c.screen), c.scale, 1e-4f);
        float k = c.scale;
        auto ll = UiLayout::screenRect(lowerLeft);
        ASSERT_TRUE(ll);
        expectBox(*ll, Vec2(20, 30) * k, Vec2(120, 80) * k);
        auto ur = UiLayout::screenRect(upperRight);
        ASSERT_TRUE(ur);
        expectBox(*ur, c.screen - Vec2(120, 80) * k, c.screen - Vec2(20, 30) * k);
        auto mid = UiLayout::screenCenter(centre);
        ASSERT_TRUE(mid);
        EXPECT_NEAR(mid->x, c.screen.x / 2, 1e-3f);
        EXPECT_NEAR(mid->y, c.screen.y / 2, 1e-3f);
        EXPECT_NEAR(UiLayout::screenRect(centre)->size().x, 300 * k, 1e-3f);
        auto full = UiLayout::screenRect(stretch);
        expectBox(*full, Vec2(20 * k), c.screen - Vec2(20 * k));
        for (Object* o : {&lowerLeft, &upperRight, &centre, &stretch})
            expectInside(*UiLayout::screenRect(*o), c.screen);
    }
}

TEST_F(LayoutTest, MatchPicksWidthOrHeight) {
    Object& canvas = makeCanvas();
    auto& c = *canvas.getComponent<Canvas>();
    c.setWidthHeightBlend(0.0f);
    // The width ratio is 640/1280 = 0.5 and the height ratio 720/720 = 1, so the two ends of the
    // blend give clearly different answers.
    EXPECT_NEAR(c.scaleFactor({640, 720}), 0.5f, 1e-5f);
    c.setWidthHeightBlend(1.0f);
    EXPECT_NEAR(c.scaleFactor({640, 720}), 1.0f, 1e-5f);
    c.setScaleToScreen(false);
    // With scaling on, this screen would give 2; with it off, the factor is 1 whatever the size.
    EXPECT_EQ(c.scaleFactor({2560, 1440}), 1.0f);
}

TEST_F(LayoutTest, ScaleIsInheritedAboutThePivot) {
    Object& canvas = makeCanvas();
    Object& panel = makeElement("Panel", canvas, {0, 0}, {400, 200});
    Object& corner = makeElement("Corner", panel, {0, 0}, {100, 100});
    corner.rect().anchorFrom = corner.rect().anchorTo = corner.rect().origin = Vec2(1, 1);

    expectBox(*UiLayout::screenRect(panel), {440, 260}, {840, 460});
    // The corner element hangs from the panel's top right at (840, 460) and reaches 100 units back
    // from it.
    expectBox(*UiLayout::screenRect(corner), {740, 360}, {840, 460});

    // A pop-in tween halfway: the panel and everything on it shrink towards the panel's centre.
    panel.setLocalScale(Vec3(0.5f));
    expectBox(*UiLayout::screenRect(panel), {540, 310}, {740, 410});
    // The anchor point moves with the shrunken panel to (740, 410), and the element's own 100
    // units become 50.
    expectBox(*UiLayout::screenRect(corner), {690, 360}, {740, 410});

    // The child's own scale works about its own origin (its top-right corner) on top of the parent's.
    corner.setLocalScale(Vec3(0.5f));
    // The two scales multiply, so 100 units become 100 * 0.5 * 0.5 = 25 pixels, measured back from
    // the fixed corner at (740, 410).
    expectBox(*UiLayout::screenRect(corner), {715, 385}, {740, 410});
}

TEST_F(LayoutTest, SafeAreaCanvasKeepsOutOfTheNotch) {
    Object& canvas = makeCanvas();
    canvas.getComponent<Canvas>()->setUseSafeArea(true);
    Object& corner = makeElement("Corner", canvas, {0, 0}, {100, 100});
    corner.rect().anchorFrom = corner.rect().anchorTo = corner.rect().origin = Vec2(0, 1);
    ui.setSafeArea(UiBox{{80, 0}, {1200, 680}});
    // The top-left anchor moves to the safe area's corner at (80, 680), but the element stays 100
    // pixels wide: the scale still comes from the full screen. Taken from the 1120 by 680 safe
    // area it would be about 0.91.
    expectBox(*UiLayout::screenRect(corner), {80, 580}, {180, 680});
    canvas.getComponent<Canvas>()->setUseSafeArea(false);
    expectBox(*UiLayout::screenRect(corner), {0, 620}, {100, 720});
}

TEST_F(LayoutTest, ObjectsOutsideCanvasesHaveNoScreenRect) {
    // This object has no canvas above it, so there is no scale or screen area to resolve its rect
    // against, and both queries must come back empty.
    Object& free = world.createObject("Free");
    free.rect();
    EXPECT_FALSE(UiLayout::screenRect(free));
    EXPECT_FALSE(ui.screenPoint(free));
}

TEST_F(LayoutTest, PlacingAPivotOnAScreenPoint) {
    setScreen({2560, 1440});
    Object& canvas = makeCanvas();
    Object& panel = makeElement("Panel", canvas, {100, 50}, {400, 200});
    panel.setLocalScale(Vec3(0.5f));
    Object& marker = makeElement("Marker", panel, {0, 0}, {40, 40});
    // The target is in screen pixels while the marker's offset is in panel units, so placing it
    // has to undo the canvas factor of 2, the panel's scale of 0.5 and the panel's own offset.
    ASSERT_TRUE(UiLayout::placePivotAt(marker, {300, 1200}));
    // The marker keeps its origin in the middle, so its centre can stand in for the pivot.
    auto c = UiLayout::screenCenter(marker);
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->x, 300, 1e-3f);
    EXPECT_NEAR(c->y, 1200, 1e-3f);
    // A canvas itself cannot be placed this way, and the call reports that by returning false.
    EXPECT_FALSE(UiLayout::placePivotAt(canvas, {0, 0}));
}

} // namespace
