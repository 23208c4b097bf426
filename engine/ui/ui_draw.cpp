/*
 * Copies an image item's box, colour, fill and rotation into a ScreenQuad, with the texture the
 * caller supplies.
 */
#include "engine/ui/ui_draw.h"

namespace engine {

ScreenQuad toScreenQuad(const UiDraw& draw, TextureId texture) {
    ScreenQuad r;
    r.min = draw.box.min;
    r.max = draw.box.max;
    r.color = draw.color;
    r.texture = texture;
    r.fill = draw.fill;
    r.fillAmount = draw.fillAmount;
    r.rotationDegrees = draw.rotationDegrees;
    return r;
}

} // namespace engine
