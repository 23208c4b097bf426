#pragma once

#include "engine/core/component.h"

#include <string>

namespace crater {

// The weapon buttons' target: the controls live under the HUD, apart from the weapons and the level
// set-up, so each press is passed on to whichever of them is registered and alive.
class WeaponControls : public engine::Component {
  public:
    void ChangeLaser(int LaserNo);
    void Previous();
    void SelectBomb(int currentSelected);
    void ChangePlayer(int Player);
    // The button is named, among the controls, rather than referenced: a press passes its own name.
    void SelectedButton(std::string Button);
    void Attack();
};

} // namespace crater
