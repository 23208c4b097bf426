#include "engine/ui/button.h"

namespace engine {

void Button::click() {
    if (isInteractable()) onClick_.raise();
}

Color Button::stateColor() const {
    if (!interactable()) return disabledColor_;
    return isPressed() ? pressedColor_ : normalColor_;
}

} // namespace engine
