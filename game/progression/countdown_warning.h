#pragma once

#include "engine/core/component.h"

namespace crater {

// Colours the countdown's text in `WarnColor` once `WarnFrom` seconds or fewer are left, and back in
// the colour it was given otherwise.
class CountdownWarning : public engine::Component {
  public:
    float WarnFrom = 10.0f;
    engine::Color WarnColor{1.0f, 0.3f, 0.3f, 1.0f};

  protected:
    void onCreate() override;
    void onFrame() override;

  private:
    engine::Color normal_{1.0f};
};

} // namespace crater
