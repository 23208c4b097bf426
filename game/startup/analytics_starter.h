#pragma once

#include "engine/core/component.h"

namespace crater {

// Checks that the analytics client can run and then switches collection on, once per start.
class AnalyticsStarter : public engine::Component {
  protected:
    void onFirstFrame() override;
};

} // namespace crater
