#include "engine/render/procedural_images.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Starfield, IsMostlyDarkWithBrightStars) {
    const ImageData sky = makeStarfield(3, 256);
    ASSERT_EQ(sky.width, 256);
    ASSERT_EQ(sky.height, 128);
    int dark = 0, bright = 0;
    for (int y = 0; y < sky.height; ++y)
        for (int x = 0; x < sky.width; ++x) {
            const float level = glm::length(glm::vec3(sky.pixel(x, y)));
            dark += level < 0.3f;
            bright += level > 0.8f;
        }
    const int total = sky.width * sky.height;
    EXPECT_GT(dark, total * 8 / 10);
    EXPECT_GT(bright, 5);
    EXPECT_NE(sky.rgba, makeStarfield(4, 256).rgba);
    EXPECT_EQ(sky.rgba, makeStarfield(3, 256).rgba);
}

struct AlphaCase {
    const char* name;
    ImageData image;
    glm::ivec2 opaque;
    glm::ivec2 clear;
};

TEST(SpriteImages, AreOpaqueInsideAndClearOutside) {
    const AlphaCase cases[] = {
        {"soft dot", makeSoftDot(64), {32, 32}, {0, 0}},
        {"rounded rect corner", makeRoundedRect(100, 60, 20), {50, 30}, {0, 0}},
        {"rounded rect far corner", makeRoundedRect(100, 60, 20), {95, 30}, {99, 59}},
        {"crater decal edge", makeCraterDecal(64), {32, 32}, {0, 32}},
        {"crater decal corner", makeCraterDecal(64), {32, 32}, {0, 0}},
    };
    for (const AlphaCase& c : cases) {
        ASSERT_TRUE(c.image.valid()) << c.name;
        EXPECT_GT(c.image.pixel(c.opaque.x, c.opaque.y).a, 0.9f) << c.name;
        EXPECT_LT(c.image.pixel(c.clear.x, c.clear.y).a, 0.05f) << c.name;
    }
    const ImageData square = makeRoundedRect(40, 40, 0);
    EXPECT_GT(square.pixel(0, 0).a, 0.4f) << "no radius keeps sharp corners";
}

TEST(SpriteImages, CraterBowlIsDarkerThanItsRim) {
    const ImageData crater = makeCraterDecal(128);
    const float centre = glm::length(glm::vec3(crater.pixel(64, 64)));
    float rim = 0.0f;
    for (int x = 64; x < 128; ++x)
        rim = std::max(rim, glm::length(glm::vec3(crater.pixel(x, 64))));
    EXPECT_LT(centre * 2.0f, rim);
}

} // namespace
} // namespace engine
