#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <string>

namespace engine {

class Text;

// An interface element that follows a point of the world on screen through the main camera. Off
// screen or behind the camera it waits at the screen edge, `margin` pixels in, turned so its up
// points towards the target. A Text child (textPath, or the first Text below) shows the distance
// from the camera in whole metres ("12 m") and stays upright.
class ScreenMarker : public Component {
  public:
    Ref<Object> target;
    float margin = 40.0f; // pixels
    std::string textPath;

    bool onScreen() const { return onScreen_; }
    float angle() const { return angle_; } // degrees counter-clockwise; 0 while on screen

  protected:
    void onFrame() override;

  private:
    Text* distanceText() const;
    void showDistance(float metres);

    bool onScreen_ = false;
    float angle_ = 0.0f;
};

} // namespace engine
