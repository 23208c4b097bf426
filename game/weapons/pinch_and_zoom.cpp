#include "game/weapons/pinch_and_zoom.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"

#include <algorithm>

namespace crater {

void PinchAndZoom::onStart() {
    cam = object().getComponentRef<engine::Camera>();
}

void PinchAndZoom::onUpdate() {
    engine::InputState& input = engine::inputOf(world());
    if (!input.touchSupported()) {
        Zoom(input.getAxis("Mouse ScrollWheel"), MouseZoomSpeed);
    } else if (input.touchCount() == 2) {
        engine::Touch a = input.getTouch(0);
        engine::Touch b = input.getTouch(1);
        float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
        float now = glm::length(a.position - b.position);
        Zoom(before - now, TouchZoomSpeed);
    }
    clampToBounds();
}

void PinchAndZoom::Zoom(float deltaMagnitudeDiff, float speed) {
    if (auto* camera = cam.get()) camera->fieldOfView += deltaMagnitudeDiff * speed;
    clampToBounds();
}

void PinchAndZoom::clampToBounds() {
    auto* camera = cam.get();
    if (!camera) return;
    if (camera->fieldOfView < ZoomMinBound)
        camera->fieldOfView = ZoomMinBound;
    else if (camera->fieldOfView > ZoomMaxBound)
        camera->fieldOfView = ZoomMaxBound;
}

} // namespace crater
