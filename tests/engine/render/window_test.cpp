/*
 * SDL events are pushed onto the real queue and read back through Window, which turns them into
 * WindowEvent values. The fixture makes the window and empties the queue before each test body, so
 * the events read afterwards are the ones the test pushed, in the same order.
 */
#include "engine/render/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {
namespace {

// Feeds SDL events to a real (hidden) window; skips where no window can be made (dummy video driver).
class WindowTest : public ::testing::Test {
  protected:
    // A skip here leaves out the test body but TearDown still runs, so the leak checker's disable
    // and enable calls stay paired and the reset there must cope with a null window.
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable(); // the GL driver's own allocations outlive the window
#endif
        std::string error;
        window_ = Window::create("window test", 200, 100, error, WindowOptions{true, false});
        if (!window_) GTEST_SKIP() << "no window here: " << error;
        WindowEvent drained;
        // Creating a window can queue events of its own; left there, they would be returned by
        // next() ahead of the pushed ones.
        while (window_->pollEvent(drained)) {
        }
    }

    void TearDown() override {
        // The window goes before leak checking is switched back on, so allocations made while it
        // closes are ignored too.
        window_.reset();
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }

    // Uses EXPECT because gtest's ASSERT macros need a void function; with an empty queue the
    // failure is recorded and a default event is returned.
    WindowEvent next() {
        WindowEvent event;
        EXPECT_TRUE(window_->pollEvent(event));
        return event;
    }

    // Pixels per window unit, which can exceed 1 on high-density displays. Converting to float
    // vectors first avoids integer division.
    glm::vec2 scale() const {
        return glm::vec2(window_->drawableSize()) / glm::vec2(window_->windowSize());
    }

    std::unique_ptr<Window> window_;
};

TEST_F(WindowTest, MouseAndTouchPositionsComeOutBottomLeftInPixels) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    SDL_PushEvent(&e);
    SDL_Event touch{};
    // Type, time, device, finger 7, at a quarter of the window from the top left.
    touch.tfinger = SDL_TouchFingerEvent{SDL_FINGERDOWN, 0, 1, 7, 0.25f, 0.25f, 0.0f, 0.0f, 1.0f, 0};
    SDL_PushEvent(&touch);

    const glm::vec2 pixels(window_->drawableSize());
    const WindowEvent click = next();
    EXPECT_EQ(click.type, WindowEvent::Type::MouseDown);
    EXPECT_EQ(click.button, MouseButton::Left);
    EXPECT_FLOAT_EQ(click.position.x, 10.0f * scale().x);
    // SDL measures y down from the top, so it is scaled and then taken from the pixel height: at
    // scale 1 in a 200 by 100 window, (10, 20) becomes (10, 80). The touch is a fraction of the
    // window and needs no scale, giving (50, 75).
    EXPECT_FLOAT_EQ(click.position.y, pixels.y - 20.0f * scale().y);
    const WindowEvent finger = next();
    EXPECT_EQ(finger.type, WindowEvent::Type::TouchDown);
    EXPECT_EQ(finger.id, 7);
    EXPECT_FLOAT_EQ(finger.position.x, pixels.x * 0.25f);
    EXPECT_FLOAT_EQ(finger.position.y, pixels.y * 0.75f);
}

TEST_F(WindowTest, MouseEventsMadeFromTouchesAreDropped) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = SDL_TOUCH_MOUSEID;
    SDL_PushEvent(&e);
    // The key press marks the end of the dropped click: a single poll must pass over the click and
    // return the key, rather than report an empty queue.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    const WindowEvent event = next();
    EXPECT_EQ(event.type, WindowEvent::Type::KeyDown) << "the touch-made click never reaches the game";
    EXPECT_EQ(event.key, Key::Escape);
    EXPECT_EQ(event.keyName, "Escape");
}

TEST_F(WindowTest, WaitEventReturnsAfterItsTimeoutWhenNothingHappens) {
    WindowEvent event;
    EXPECT_FALSE(window_->waitEvent(event, 5));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(window_->waitEvent(event, 1000));
    EXPECT_EQ(event.type, WindowEvent::Type::Quit);
}

} // namespace
} // namespace engine
