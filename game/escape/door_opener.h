#pragma once

#include "engine/core/component.h"

#include <string>

namespace crater {

// The door button's press: raises the door the crosshair rests on (the crosshair's `GeneralDoor`)
// through that door's own animator, and plays the door clip. No door aimed at: nothing happens.
class DoorOpener : public engine::Component {
  public:
    std::string trigger = "open"; // the animator trigger that opens a door

    void OpenAimedDoor();
};

} // namespace crater
