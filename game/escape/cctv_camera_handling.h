#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace crater {

// A surveillance camera: its head pans back and forth for ever; the first time the player walks into
// its view volume (the trigger on its object) it sounds its alarm for 2 s and raises the HUD's
// camera-caught hook, which fails the level.
class CCTVCameraHandling : public engine::Component {
  public:
    engine::Ref<engine::Object> CameraMovingPart;
    bool check = false;

    static constexpr float kAlarmSeconds = 2.0f;
    static constexpr float kPanSeconds = 6.0f;

    void MoveCamera();
    void StopSound();

  protected:
    void onFirstFrame() override;
    void onOverlapBegin(engine::Object& other) override;
};

} // namespace crater
