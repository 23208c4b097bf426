#pragma once

#include "engine/core/system.h"

#include <string>

namespace crater {

// The remote-configuration address given for this run (the runner's --config-url); it replaces
// the address set in the splash scene.
class RemoteConfigOverride : public engine::System {
  public:
    explicit RemoteConfigOverride(std::string url) : url_(std::move(url)) {}
    const std::string& url() const { return url_; }

  private:
    std::string url_;
};

} // namespace crater
