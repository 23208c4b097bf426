#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// 8-bit RGBA pixels, rows from the top of the picture down (as in a PNG file).
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    static ImageData filled(int width, int height, glm::vec4 color);
    bool valid() const;
    glm::vec4 pixel(int x, int y) const;
    void setPixel(int x, int y, glm::vec4 color);
};

bool writePng(const std::string& path, const ImageData& image, std::string& error);

} // namespace engine
