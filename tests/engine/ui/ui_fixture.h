/*
 * Gives the UI tests a world with input and UI systems, a probe that sees what world components
 * see, and helpers that feed events and build elements. Each helper for pointer input goes through
 * one frame function, which starts the input frame, feeds the events and steps the world.
 */
#pragma once

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine::test {

// A world component that records what game code sees of the pointer each frame.
struct PointerProbe : Component {
    int mouseDowns = 0;
    int touchesSeen = 0;
    void onFrame() override {
        InputState& in = inputOf(world());
        mouseDowns += in.buttonPressed(0) ? 1 : 0;
        // Adds up over frames, so a finger held for three frames without being claimed counts 3.
        touchesSeen += static_cast<int>(in.touches().size());
    }
};

struct UiFixture : ::testing::Test {
    // Declared first because the members below are created through it, and the references stay
    // valid only while it lives.
    World world;
    InputSystem& inputSystem = world.addSystem(std::make_shared<InputSystem>());
    UiSystem& ui = world.addSystem(std::make_shared<UiSystem>(world));
    PointerProbe& probe = world.createObject("Probe").addComponent<PointerProbe>();

    InputState& input() { return inputSystem.state(); }
    void setScreen(Vec2 size) { input().setScreenSize(size); }

    // One frame: the events are fed, then the world steps.
    void frame(const std::function<void(InputState&)>& feed = {}, double seconds = 1.0 / 60.0) {
        input().beginFrame();
        // Calling an empty std::function would throw, so a frame without events skips it.
        if (feed) feed(input());
        world.step(seconds);
    }
    void press(Vec2 p) {
        frame([p](InputState& in) {
            // The pointer is moved in the same frame, so position and button agree when the UI
            // handles the press.
            in.mouseMove(p);
            in.mouseButton(0, true, p);
        });
    }
    void release(Vec2 p) {
        frame([p](InputState& in) {
            in.mouseMove(p);
            in.mouseButton(0, false, p);
        });
    }
    void tap(Vec2 p) {
        press(p);
        release(p);
    }

    Object& makeCanvas(const std::string& name = "Canvas", int drawOrder = 0) {
        Object& o = world.createObject(name);
        o.rect();
        o.addComponent<Canvas>().setDrawOrder(drawOrder);
        return o;
    }
    // An element centred at an offset from the parent's centre, size in reference units.
    Object& makeElement(const std::string& name, Object& parent, Vec2 position, Vec2 size) {
        Object& o = world.createObject(name, &parent);
        o.rect().offset = position;
        // Added to the span between the anchors: with both anchors at one point it is the full
        // size, while across a 400 wide parent -40 leaves 360.
        o.rect().extraSize = size;
        return o;
    }
    Button& makeButton(const std::string& name, Object& parent, Vec2 position, Vec2 size, int* clicks) {
        Object& o = makeElement(name, parent, position, size);
        o.addComponent<Image>();
        auto& b = o.addComponent<Button>();
        // The counter is held by pointer and must outlive any press that can still reach the
        // button.
        b.onPress().addListener([clicks] { ++*clicks; });
        return b;
    }
};

} // namespace engine::test
