#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

#include <string>

namespace crater {

// The failed panel's line on why the level failed, written when the panel comes on: the objects to
// spare took too many hits (the HUD's health bar is full), or the countdown ran out, or another cause.
class FailureReason : public engine::Component {
  public:
    engine::Ref<engine::Text> ReasonText;
    std::string SparedHitReason = "THE MOONS WERE HIT";
    std::string TimeUpReason = "TIME RAN OUT";
    std::string OtherReason;

  protected:
    void onActivate() override;

  private:
    const std::string& reason() const;
};

} // namespace crater
