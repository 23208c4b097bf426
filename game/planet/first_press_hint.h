#pragma once

#include "engine/core/component.h"

#include <vector>

namespace crater {

// A hint on the planet for a first play: on the listed levels of a mode with no level completed yet,
// its object shows from the level's start until the planet takes its first damage.
class FirstPressHint : public engine::Component {
  public:
    std::vector<int> Levels{1};

  protected:
    void onFirstFrame() override;
    void onFrame() override;

  private:
    bool firstPlay() const;
};

} // namespace crater
