#pragma once

#include "engine/core/component.h"

#include <vector>

namespace engine {

// Scene wiring: sets other objects active or inactive when its own object becomes active, so content
// can switch parts of a scene on with the object that needs them (a mode's controls with its level).
class ObjectActivator : public Component {
  public:
    std::vector<Ref<Object>> activate;
    std::vector<Ref<Object>> deactivate;

  protected:
    void onActivate() override;
};

} // namespace engine
