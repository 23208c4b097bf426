#pragma once

#include "engine/core/component.h"

#include <string>

namespace crater {

// The mode choice: stores the chosen mode and moves on to the level screen.
class ModeSelectionHandler : public engine::Component {
  public:
    std::string NextScene;
    std::string PreviousScene;

    void OnModeButtonClick(int ModeNo);
    void BackButtonClick();
};

} // namespace crater
