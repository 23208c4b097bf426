#include "engine/ui/image.h"

namespace engine {

// Data may hold any number; what is drawn and read back stays in range.
float Image::fillAmount() const {
    return clamp01(fillAmount_);
}

void Image::setFillAmount(float amount) {
    fillAmount_ = clamp01(amount);
}

} // namespace engine
