#pragma once

#include "engine/core/component.h"

namespace crater {

// Opens the eyes once: scales its object up, down and far up on real time, then hides it.
class eyeOpener : public engine::Component {
  protected:
    void onFirstFrame() override;
};

} // namespace crater
