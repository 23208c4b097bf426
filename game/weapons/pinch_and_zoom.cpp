/*
 * Adjusts the camera's field of view by the wheel, or by the change in distance between exactly
 * two touches, and clamps it to the bounds every frame.
 */
#include "game/weapons/pinch_and_zoom.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"

#include <algorithm>

namespace crater {

void PinchAndZoom::onFirstFrame() {
    cam = object().getComponentRef<engine::Camera>();
}

void PinchAndZoom::onFrame() {
    engine::InputState& input = engine::inputOf(world());
    if (!input.hasTouch()) {
        Zoom(input.getAxis("Mouse ScrollWheel"), MouseZoomSpeed);
    } else if (input.touches().size() == 2) {
        engine::Touch a = input.touches()[0];
        engine::Touch b = input.touches()[1];
        // Subtracting each movement restores the previous positions: fingers going from 100 to 150
        // apart give -50, and a speed of 0.1 narrows the view by 5.
        float before = glm::length((a.position - a.movement) - (b.position - b.movement));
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
