#pragma once

#include "engine/core/math.h"
#include "engine/render/font.h"
#include "engine/render/render_types.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_layout.h"

#include <memory>
#include <string_view>

namespace engine {

// One item of the frame's interface draw list, in screen pixels.
struct UiDraw {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    UiBox box;
    Color color{1.0f};            // colour x state tint, alpha x fade multiplier
    float rotationDegrees = 0.0f; // counter-clockwise about the box centre
    // Images: the sprite (null: a plain rectangle of the colour) and how much of it shows.
    std::shared_ptr<const Sprite> sprite;
    FillMode fill = FillMode::None;
    float fillAmount = 1.0f;
    // Texts: a view of the Text component's string, valid until it changes.
    std::string_view text;
    float fontPixels = 0.0f;
    TextAlign align = TextAlign::TopLeft;
    bool bold = false;
    bool wrap = false;
};

// The rectangle the renderer draws for an image item, with the sprite's uploaded texture.
ScreenQuad toScreenQuad(const UiDraw& draw, TextureId texture);

} // namespace engine
