/*
 * Turns clicks into the press event and picks the tint, disabled before pressed.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::click() {
    if (isInteractable()) onPress_.raise();
}

Color Button::stateColor() const {
    if (!interactable()) return disabledTint_;
    return isPressed() ? pressedTint_ : idleTint_;
}

} // namespace engine
