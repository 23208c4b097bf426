/*
 * Feeds mouse and touch events into a small UI and checks who receives each press: an element
 * under the pointer, or the world, as counted by a probe component. One fixture holds a centred
 * button, the other a slider built from nested elements. A test steps one or more frames through
 * the shared helpers, then reads click counters, component state and the probe. The counters add
 * up over a whole test, so the expected numbers depend on the order of the taps.
 */
#include "ui_fixture.h"

#include "engine/ui/slider.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

// At 1280x720 the canvas factor is 1: reference units are pixels, the centre is (640, 360).
const Vec2 kCentre{640, 360};
// The fixture's button is 200 by 80 around (640, 360), so it spans x 540 to 740 and y 320 to 400;
// this point lies outside.
const Vec2 kEmpty{100, 100};

struct PointerTest : UiFixture {
    // Members initialise in declaration order, so the canvas has to stand before the button that
    // is parented to it.
    Object& canvas = makeCanvas();
    int clicks = 0;
    Button& button = makeButton("PlayButton", canvas, {0, 0}, {200, 80}, &clicks);
};

TEST_F(PointerTest, MouseTapOnAButtonIsClaimedAndClicksOnce) {
    press(kCentre);
    // The probe runs inside the same step as the UI, so zero here means the press was claimed
    // before world components looked at the input.
    EXPECT_EQ(probe.mouseDowns, 0);
    EXPECT_FALSE(input().buttonPressed(0));
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(clicks, 0);
    release(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.isPressed());
    // Two frames without new events: a release that was handled again on a later frame would raise
    // the count.
    frame();
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe.mouseDowns, 0);
}

TEST_F(PointerTest, PressAndReleaseInOneFrameClicks) {
    // Both edges arrive before a single step, so the button goes down and up without a frame in
    // between. Code that compared only the held state at frame ends would miss this click.
    frame([](InputState& in) {
        in.mouseButton(0, true, kCentre);
        in.mouseButton(0, false, kCentre);
    });
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe.mouseDowns, 0);
}

TEST_F(PointerTest, PressOnEmptyScreenGoesToTheWorld) {
    tap(kEmpty);
    EXPECT_EQ(probe.mouseDowns, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui.hitTest(kEmpty), nullptr);
}

TEST_F(PointerTest, TouchTapWorksLikeAMouseTap) {
    frame([](InputState& in) { in.touchBegin(3, kCentre); });
    // The finger is still down, yet the claim keeps it out of the touch list the probe counts.
    EXPECT_EQ(probe.touchesSeen, 0);
    EXPECT_TRUE(input().touchClaimed(3));
    frame([](InputState& in) { in.touchEnd(3, kCentre); });
    EXPECT_EQ(clicks, 1);
    frame();
    EXPECT_EQ(clicks, 1);

    // A finger that lands beside the button stays the world's.
    frame([](InputState& in) { in.touchBegin(4, kEmpty); });
    // The probe adds the number of visible touches on each frame. One frame has passed since this
    // finger landed, so the total is 1; another frame with the finger down would add to it.
    EXPECT_EQ(probe.touchesSeen, 1);
}

TEST_F(PointerTest, SameFrameTouchTapClicks) {
    frame([](InputState& in) {
        in.touchBegin(1, kCentre);
        in.touchEnd(1, kCentre);
    });
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe.touchesSeen, 0);
}

TEST_F(PointerTest, CancelledTouchClicksNothing) {
    frame([](InputState& in) { in.touchBegin(1, kCentre); });
    // The cancel ends the press without a release, so the button must drop its pressed state and
    // not click.
    frame([](InputState& in) { in.touchCancel(1); });
    frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.isPressed());
}

struct NoClickCase {
    const char* name;
    std::function<void(PointerTest&)> setUp;
    // True where the UI leaves the press to the world. Switching off a canvas or an object takes
    // the button's image out of the hit test, while a button that is merely disabled or not
    // interactable still has an image that blocks.
    bool worldSeesPress;
};

TEST_F(PointerTest, ButtonsThatMustNotClick) {
    const NoClickCase cases[] = {
        {"canvas disabled", [](PointerTest& t) { t.canvas.getComponent<Canvas>()->setEnabled(false); }, true},
        {"not interactable", [](PointerTest& t) { t.button.setInteractable(false); }, false},
        {"object inactive", [](PointerTest& t) { t.button.object().setActive(false); }, true},
        {"canvas object inactive", [](PointerTest& t) { t.canvas.setActive(false); }, true},
        {"button component disabled", [](PointerTest& t) { t.button.setEnabled(false); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp(*this);
        // The probe's count carries over from earlier cases, so each case compares against its own
        // starting value.
        int before = probe.mouseDowns;
        tap(kCentre);
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(probe.mouseDowns - before, c.worldSeesPress ? 1 : 0);
        // Back to a clickable button for the next case.
        canvas.setActive(true);
        canvas.getComponent<Canvas>()->setEnabled(true);
        button.object().setActive(true);
        button.setEnabled(true);
        button.setInteractable(true);
    }
    // Shows that the resets in the loop really restore a working button, so the zeros above come
    // from each case's own change and not from one left over.
    tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

// The element under the press and the one under the release must both be the button; what the
// pointer crosses in between does not matter.
TEST_F(PointerTest, ClickNeedsPressAndReleaseOnTheButton) {
    press(kCentre);
    release(kEmpty);
    EXPECT_EQ(clicks, 0);
    press(kEmpty);
    release(kCentre);
    EXPECT_EQ(clicks, 0);
    // Dragging off and back on before lifting still clicks.
    press(kCentre);
    frame([](InputState& in) { in.mouseMove(kEmpty); });
    release(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, CanvasSwitchedOffDuringThePressCancelsTheClick) {
    press(kCentre);
    // No frame runs between this and the release, so the frame that delivers the release is also
    // the first to see the canvas disabled.
    canvas.getComponent<Canvas>()->setEnabled(false);
    release(kCentre);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerTest, TopmostElementTakesThePress) {
    int overClicks = 0;
    makeButton("Over", canvas, {0, 0}, {100, 40}, &overClicks); // later sibling: drawn on top
    tap(kCentre);
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(clicks, 0);

    // A higher sort order wins even though that canvas comes later in no particular tree order.
    Object& popup = makeCanvas("Popup", 5);
    int popupClicks = 0;
    makeButton("PopupButton", popup, {0, 0}, {50, 20}, &popupClicks);
    // Draw order is compared between canvases before sibling order counts: at 10 against the
    // popup's 5 the first canvas wins and "Over" is hit again; back at 0 the popup wins.
    canvas.getComponent<Canvas>()->setDrawOrder(10);
    tap(kCentre);
    EXPECT_EQ(overClicks, 2);
    EXPECT_EQ(popupClicks, 0);
    canvas.getComponent<Canvas>()->setDrawOrder(0);
    tap(kCentre);
    EXPECT_EQ(popupClicks, 1);
}

TEST_F(PointerTest, DisabledNestedCanvasHidesOnlyItsSubtree) {
    // The element fills the 1280 by 720 screen, so the pause button's offset (500, 300) from its
    // centre puts it at (1140, 660), the point tapped below.
    Object& hud = makeElement("Hud", canvas, {0, 0}, {1280, 720});
    hud.addComponent<Canvas>();
    int hudClicks = 0;
    makeButton("PauseButton", hud, {500, 300}, {80, 80}, &hudClicks);
    hud.getComponent<Canvas>()->setEnabled(false);
    tap({1140, 660});
    EXPECT_EQ(hudClicks, 0);
    EXPECT_EQ(probe.mouseDowns, 1);
    tap(kCentre);
    EXPECT_EQ(clicks, 1); // the outer canvas still works
    hud.getComponent<Canvas>()->setEnabled(true);
    tap({1140, 660});
    EXPECT_EQ(hudClicks, 1);
}

TEST_F(PointerTest, PressesOnAButtonsChildrenGoToTheButton) {
    Object& icon = makeElement("Icon", button.object(), {0, 0}, {40, 40});
    icon.addComponent<Image>();
    // The hit test reports the topmost visual, here the icon. The press then goes to the button
    // above it in the tree, which is why the click still counts.
    EXPECT_EQ(ui.hitTest(kCentre), &icon);
    tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, VisualsBlockTheWorldUnlessTheyLetPressesThrough) {
    // Centred at (640 - 400, 360 - 200) = (240, 160), clear of the button. It has an image and no
    // button, so nothing reacts to the press, but the world does not see it either.
    Object& blocker = makeElement("Blocker", canvas, {-400, -200}, {200, 200});
    auto& image = blocker.addComponent<Image>();
    tap({240, 160});
    EXPECT_EQ(probe.mouseDowns, 0);
    image.setBlocksPresses(false);
    tap({240, 160});
    EXPECT_EQ(probe.mouseDowns, 1);
}

TEST_F(PointerTest, ButtonWithoutImageIsClickableByItsBox) {
    int bare = 0;
    Object& o = makeElement("Bare", canvas, {300, 0}, {100, 100});
    o.addComponent<Button>().onPress().addListener([&bare] { ++bare; });
    tap({940, 360});
    EXPECT_EQ(bare, 1);
}

TEST_F(PointerTest, ScreenPointOfAButtonTapsIt) {
    // A portrait screen moves the canvas centre to (360, 640), so a position remembered from the
    // default size would miss.
    setScreen({720, 1280});
    auto p = ui.screenPoint(button.object());
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->x, 360);
    EXPECT_FLOAT_EQ(p->y, 640);
    tap(*p);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, AListenerMayDestroyTheButton) {
    // Listeners are called from inside the button's own press handling, so the button must survive
    // its object being destroyed there. The second tap finds no button and leaves the count at 1.
    button.onPress().addListener([this] { button.object().destroy(); });
    tap(kCentre);
    EXPECT_EQ(clicks, 1);
    tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

struct SliderTest : UiFixture {
    Object& canvas = makeCanvas();
    Object& root = makeElement("SensSlider", canvas, {0, 0}, {400, 40});
    Slider* slider = nullptr;
    Object* fill = nullptr;
    int changes = 0;
    SliderTest() {
        // Anchors from 0 to 1 with no extra size make this area as large as the slider, 400 by 40.
        // The fill inside it grows by moving its right anchor.
        Object& fillArea = makeElement("Fill Area", root, {0, 0}, {0, 0});
        fillArea.rect().anchorFrom = Vec2(0);
        fillArea.rect().anchorTo = Vec2(1);
        fill = &makeElement("Fill", fillArea, {0, 0}, {0, 0});
        fill->addComponent<Image>();
        Object& slide = makeElement("Handle Slide Area", root, {0, 0}, {-40, 0}); // 360 wide, from x 460
        slide.rect().anchorFrom = Vec2(0);
        slide.rect().anchorTo = Vec2(1);
        makeElement("Handle", slide, {0, 0}, {20, 0}).addComponent<Image>();
        // Added once the fill and handle exist below the root; no call here hands them to the
        // slider.
        slider = &root.addComponent<Slider>();
        slider->setRange(0.0f, 10.0f);
        slider->onChange().addListener([this] { ++changes; });
        changes = 0;
    }
};

TEST_F(SliderTest, DraggingSetsTheValueAndTheFill) {
    press({460 + 90, 360}); // a quarter of the slide area
    EXPECT_NEAR(slider->value(), 2.5f, 1e-4f);
    EXPECT_EQ(changes, 1);
    frame([](InputState& in) { in.mouseMove({460 + 270, 360}); });
    EXPECT_NEAR(slider->value(), 7.5f, 1e-4f);
    EXPECT_NEAR(fill->rect().anchorTo.x, 0.75f, 1e-5f);
    auto fillBox = UiLayout::screenRect(*fill);
    EXPECT_NEAR(fillBox->size().x, 300.0f, 1e-3f); // the fill area is the slider's full 400 width
    // The pointer is now far outside the slider, but the drag began on it and goes on; the value
    // is clamped to the end of the range.
    frame([](InputState& in) { in.mouseMove({2000, 360}); });
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    release({2000, 360});
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    EXPECT_EQ(probe.mouseDowns, 0);
    // Moving the mouse after the release changes nothing.
    frame([](InputState& in) { in.mouseMove({460, 360}); });
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    // One change each for 2.5, 7.5 and 10. The release at the same place repeats 10 and raises no
    // event.
    EXPECT_EQ(changes, 3);
}

TEST_F(SliderTest, WholeNumbersAndRange) {
    slider->setIntegerSteps(true);
    press({460 + 100, 360}); // 2.78 -> 3
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    release({460 + 100, 360});
    slider->setValue(42.0f);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    slider->setValue(-1.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    int before = changes;
    slider->setValue(0.0f);
    EXPECT_EQ(changes, before); // no change, no event
}

TEST_F(SliderTest, NonInteractableSliderIgnoresDrags) {
    slider->setInteractable(false);
    // This is the middle of the slide area, which would set 5 if the slider took the press.
    tap({460 + 180, 360});
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(probe.mouseDowns, 0); // its images still block the world
}

} // namespace
