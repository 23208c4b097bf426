#pragma once

#include "engine/core/math.h"
#include "engine/render/image_data.h"

#include <optional>
#include <string>

namespace engine {

// How a sprite's picture is made: a shape drawn on the CPU, or a PNG file.
struct SpriteShape {
    std::string kind = "solid"; // solid, rounded, dot, disc, ring, star, icon, file
    int width = 4;
    int height = 4;
    int radius = 0;          // rounded corners, pixels
    float thickness = 0.15f; // ring width, fraction of the radius
    int points = 5;          // star tips
    float inner = 0.45f;     // star inner radius, fraction
    std::string icon;        // icon name for kind "icon"
    std::string path;        // absolute PNG path for kind "file"
};

// A picture the interface draws. The pixels are made on first use and kept, so the renderer uploads
// them once; making them needs no graphics context.
struct Sprite {
    std::string id;
    SpriteShape shape;

    Sprite() = default;
    Sprite(std::string spriteId, SpriteShape spriteShape)
        : id(std::move(spriteId)), shape(std::move(spriteShape)) {}

    const ImageData& image() const;
    // Width over height of the picture (1 when unknown).
    float aspect() const;
    // Pixels of each edge that should not stretch (rounded panels); 0 for the others.
    int border() const { return shape.kind == "rounded" ? shape.radius : 0; }

  private:
    mutable std::optional<ImageData> image_;
};

} // namespace engine
