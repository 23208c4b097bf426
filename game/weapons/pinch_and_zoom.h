#pragma once

#include "engine/core/component.h"
#include "engine/render/camera.h"

namespace crater {

// Zooms the view camera through its field of view: two-finger pinch on touch screens, the wheel elsewhere.
class PinchAndZoom : public engine::Component {
  public:
    float MouseZoomSpeed = 15.0f;
    float TouchZoomSpeed = 0.1f;
    float ZoomMinBound = 0.1f;
    float ZoomMaxBound = 179.9f;
    engine::Ref<engine::Camera> cam;

    void Zoom(float deltaMagnitudeDiff, float speed);

  protected:
    void onFirstFrame() override;
    void onFrame() override;

  private:
    void clampToBounds();
};

} // namespace crater
