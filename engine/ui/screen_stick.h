#pragma once

#include "engine/core/component.h"

namespace engine {

// The on-screen stick of first-person movement: while active it hands its interface box to the input's
// joystick (centre, radius half its smaller side), so a press that begins inside drives "Move X" and
// "Move Y", and it moves its first child (the knob) with the stick's value. Inactive, the joystick is
// off and presses there reach the world.
class ScreenStick : public Component {
  protected:
    void onFrame() override;
    void onDeactivate() override;
};

// Registers ScreenStick for scene data.

} // namespace engine
