/*
 * Clamps a label's font size at zero; NaN becomes zero too.
 */
#include "engine/ui/text.h"

namespace engine {

void Text::setFontSize(float size) {
    fontSize_ = size > 0.0f ? size : 0.0f;
}

} // namespace engine
