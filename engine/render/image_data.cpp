/*
 * Stores an RGBA picture as bytes, reads and writes its pixels as colours from 0 to 1, and saves
 * it as a PNG. Pixel access goes through offsetOf(), which does no range check, so callers must
 * keep x and y inside the picture.
 */
#include "engine/render/image_data.h"

#include <algorithm>

#include <stb_image_write.h>

namespace engine {

namespace {

std::uint8_t toByte(float value) {
    // Adding 0.5 rounds instead of cutting off: 0.5 becomes 127.5 + 0.5 = 128.
    return static_cast<std::uint8_t>(glm::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

std::size_t offsetOf(const ImageData& image, int x, int y) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
            static_cast<std::size_t>(x)) *
           4;
}

} // namespace

ImageData ImageData::filled(int width, int height, glm::vec4 color) {
    ImageData image;
    // A negative size becomes 0, which gives an empty image that valid() rejects.
    image.width = std::max(width, 0);
    image.height = std::max(height, 0);
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.setPixel(x, y, color);
    return image;
}

bool ImageData::valid() const {
    return width > 0 && height > 0 &&
           rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

glm::vec4 ImageData::pixel(int x, int y) const {
    const std::size_t at = offsetOf(*this, x, y);
    return glm::vec4(rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]) / 255.0f;
}

void ImageData::setPixel(int x, int y, glm::vec4 color) {
    const std::size_t at = offsetOf(*this, x, y);
    for (int c = 0; c < 4; ++c)
        rgba[at + static_cast<std::size_t>(c)] = toByte(color[c]);
}

bool writePng(const std::string& path, const ImageData& image, std::string& error) {
    // The encoder reads width * height * 4 bytes through a bare pointer, so the buffer size must
    // be checked first.
    if (!image.valid()) {
        error = "cannot write " + path + ": the image is empty or malformed";
        return false;
    }
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace engine
