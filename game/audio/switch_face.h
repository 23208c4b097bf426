#pragma once

#include "engine/core/component.h"
#include "engine/ui/sprite.h"

#include <memory>
#include <string>

namespace crater {

// The face of a switch button: whenever the button comes on screen it shows the on or off sprite for
// the switch's real state, the sound service's switch ("sound") or the game manager's vibration
// ("vibration"), so a screen never opens with a face that says "on" while the switch is off.
class SwitchFace : public engine::Component {
  public:
    std::string shows = "sound";
    std::shared_ptr<engine::Sprite> onSprite;
    std::shared_ptr<engine::Sprite> offSprite;

  protected:
    void onActivate() override;

  private:
    bool switchOn() const;
};

} // namespace crater
