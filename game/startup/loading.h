#pragma once

#include "engine/core/component.h"

namespace crater {

// A self-hiding overlay: its object deactivates itself a fixed time after it first starts.
class Loading : public engine::Component {
  public:
    void RemovePanel();

  protected:
    void onFirstFrame() override;
};

} // namespace crater
