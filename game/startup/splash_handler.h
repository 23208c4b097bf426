#pragma once

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace crater {

// Runs the first screen: the big banner for a while, then the main menu after a fixed wait.
class SplashHandler : public engine::Component {
  protected:
    void onFirstFrame() override;

  private:
    engine::Sequence bannerSequence();
    engine::Sequence sceneSequence();
};

} // namespace crater
