/*
 * Turns a sprite's shape description into pixels, either by calling the drawing function for its
 * kind or by decoding a PNG. The result is made on the first call to image() and cached in the
 * sprite.
 */
#include "engine/ui/sprite.h"

#include "engine/core/log.h"
#include "engine/render/procedural_images.h"
#include "engine/ui/icon_images.h"

#include <stb_image.h>

#include <algorithm>
#include <memory>

namespace engine {

namespace {

ImageData readPng(const std::string& path, const std::string& id) {
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb_image convert any file to RGBA, which the copy of w * h * 4
    // bytes below relies on.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path.c_str(), &w, &h, &channels, 4),
                                                     stbi_image_free);
    if (!pixels) {
        Log::warning("sprite '" + id + "': cannot read " + path);
        // An unreadable file becomes one white pixel, so callers still get an image.
        return ImageData::filled(1, 1, Color(1.0f));
    }
    ImageData image;
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(w) * h * 4);
    return image;
}

ImageData make(const Sprite& s) {
    const SpriteShape& sh = s.shape;
    int size = std::max(sh.width, 1);
    if (sh.kind == "rounded")
        return makeRoundedRect(std::max(sh.width, 1), std::max(sh.height, 1), sh.radius);
    if (sh.kind == "dot") return makeSoftDot(size);
    if (sh.kind == "disc") return makeDisc(size);
    if (sh.kind == "ring") return makeRing(size, sh.thickness);
    if (sh.kind == "star") return makeStar(size, sh.points, sh.inner);
    if (sh.kind == "icon") return makeIcon(sh.icon, size);
    if (sh.kind == "file") return readPng(sh.path, s.id);
    return ImageData::filled(std::max(sh.width, 1), std::max(sh.height, 1), Color(1.0f));
}

} // namespace

const ImageData& Sprite::image() const {
    // Changing shape after this has run does not change the cached picture.
    if (!image_) image_ = make(*this);
    return *image_;
}

// A file must be decoded to learn its size. The square kinds use width for both sides, so height
// is ignored; a solid 200 by 50 gives 4.
float Sprite::aspect() const {
    if (shape.kind == "file") {
        const ImageData& im = image();
        return im.height > 0 ? static_cast<float>(im.width) / static_cast<float>(im.height) : 1.0f;
    }
    bool square = shape.kind == "dot" || shape.kind == "disc" || shape.kind == "ring" ||
                  shape.kind == "star" || shape.kind == "icon";
    if (square || shape.height <= 0) return 1.0f;
    return static_cast<float>(shape.width) / static_cast<float>(shape.height);
}

} // namespace engine
