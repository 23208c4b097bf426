#pragma once

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace crater {

// Runs the loading screen: loads the gameplay scene in the background, which then replaces it.
class LoadingScriptHandler : public engine::Component {
  protected:
    void onFirstFrame() override;

  private:
    engine::Sequence loadGamePlay();
};

} // namespace crater
