#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace crater {

// Fades a full-screen image in, holds it, fades it out and hides it.
class FadeIn : public engine::Component {
  public:
    static constexpr float kFadeSeconds = 2.0f;
    static constexpr float kHideAfterFadeOut = 2.5f;

    engine::Ref<engine::Image> FadeImage;

    // Holds the image t seconds of real time before fading it out.
    void StartFading(float t);
    void FadeOut();

  private:
    engine::Sequence StartFadeImage(float t);
};

} // namespace crater
