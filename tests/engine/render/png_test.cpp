/*
 * Tests the PNG writer by reading its file back with stb_image, an independent decoder, and
 * comparing all bytes. Failures must come back as false with a message.
 */
#include "engine/render/image_data.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <stb_image.h>

namespace engine {
namespace {

TEST(WritePng, WritesTheImageTopRowFirst) {
    ImageData image = ImageData::filled(3, 2, {0, 0, 1, 1});
    // Marking opposite corners makes a flipped or mirrored file differ. Written upside down, it
    // would start with a blue pixel and read[0] would be 0.
    image.setPixel(0, 0, {1, 0, 0, 1});
    image.setPixel(2, 1, {0, 1, 0, 0.5f});
    const auto path = std::filesystem::path(CRATER_BINARY_DIR) / "render_png_test.png";
    std::string error;
    ASSERT_TRUE(writePng(path.string(), image, error)) << error;
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    const std::vector<std::uint8_t> read(pixels, pixels + w * h * 4);
    stbi_image_free(pixels);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(read, image.rgba);
    EXPECT_EQ(read[0], 255);
    std::filesystem::remove(path);
}

TEST(WritePng, ReportsFailuresInsteadOfThrowing) {
    std::string error;
    EXPECT_FALSE(writePng("/nonexistent-folder/x.png", ImageData::filled(2, 2, glm::vec4(1)), error));
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
    error.clear();
    // Claims 4 by 4 pixels but holds no bytes, where 64 would be needed.
    ImageData broken;
    broken.width = 4;
    broken.height = 4;
    EXPECT_FALSE(writePng("unused.png", broken, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace engine
