#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class Object;

// Shakes the primary camera for a while: an effect object carries it, and the shake starts when the
// effect comes on (or on Shake). The offset fades out over the duration and is taken off the camera
// again, so whatever else moves the camera keeps its own position.
class CameraShake : public Component {
  public:
    float duration = 0.8f;   // seconds of game time
    float amplitude = 0.3f;  // world units at the start
    float frequency = 18.0f; // shakes per second
    bool playOnStart = true;

    void Shake();
    bool isShaking() const { return shaking_; }

  protected:
    void onFirstFrame() override;
    void onFrame() override;
    void onDeactivate() override;

  private:
    void applyOffset(Vec3 offset);
    void settle();

    Ref<Object> camera_;
    Vec3 applied_{0.0f};
    float elapsed_ = 0;
    bool shaking_ = false;
};

} // namespace engine
