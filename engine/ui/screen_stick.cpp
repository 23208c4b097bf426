/*
 * Each frame the element's screen box becomes the joystick's region and the first child is moved
 * by the stick's value; deactivating releases the stick and shrinks its region to radius 0.
 */
#include "engine/ui/screen_stick.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_layout.h"

#include <algorithm>

namespace engine {

void ScreenStick::onFrame() {
    auto box = UiLayout::screenRect(object());
    // Without a box the joystick keeps its last region.
    if (!box) return;
    Joystick& stick = inputOf(world()).joystick();
    float radius = std::min(box->size().x, box->size().y) * 0.5f;
    stick.setRegion(box->center(), radius);
    if (object().children().empty()) return;
    UiLayout::placePivotAt(*object().children().front(), box->center() + stick.value() * radius);
}

void ScreenStick::onDeactivate() {
    Joystick& stick = inputOf(world()).joystick();
    stick.release();
    stick.setRegion(stick.centre(), 0.0f);
}

} // namespace engine
