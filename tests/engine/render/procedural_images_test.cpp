/*
 * Tests the generated images used for skies, sprites, decals and building surfaces by sampling
 * pixels instead of comparing with stored pictures. Thresholds on brightness and alpha describe
 * what must be visible, which leaves room to tune the generators. Where a seed is taken, the same
 * seed must repeat the image exactly and another must change it.
 */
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
            // This is the length of the RGB vector, so it runs up to about 1.73 for white. A grey
            // of 0.17 per channel still counts as dark, and one of 0.47 as bright.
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
    // In the 100 by 60 rectangle, (95, 30) is close to the right edge but between the corner arcs,
    // so it must be solid. The corner (0, 0) lies about 28 from its arc's centre at (20, 20),
    // beyond the radius of 20, and must be clear.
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
    // The limit of 0.4 lets a softened, half-covered edge pixel pass, while a rounded corner would
    // be almost clear.
    EXPECT_GT(square.pixel(0, 0).a, 0.4f) << "no radius keeps sharp corners";
}

TEST(SpriteImages, CraterBowlIsDarkerThanItsRim) {
    const ImageData crater = makeCraterDecal(128);
    const float centre = glm::length(glm::vec3(crater.pixel(64, 64)));
    // Takes the brightest pixel from the centre to the right edge, so the test doesn't depend on
    // where exactly the rim lies.
    float rim = 0.0f;
    for (int x = 64; x < 128; ++x)
        rim = std::max(rim, glm::length(glm::vec3(crater.pixel(x, 64))));
    EXPECT_LT(centre * 2.0f, rim);
}

} // namespace
} // namespace engine

namespace {

// Averages the red channel only. The end coordinates are exclusive, and the area must not be empty
// because its size is the divisor.
float meanValue(const engine::ImageData& im, int x0, int y0, int x1, int y1) {
    float sum = 0.0f;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            sum += im.pixel(x, y).r;
    return sum / static_cast<float>((x1 - x0) * (y1 - y0));
}

// The facility's wall panels and floor tiles: the same seed gives the same pixels, the seams between
// panels and tiles are clearly darker than their faces, and the faces stay light enough to tint.
TEST(ProceduralImages, WallPanelsAndFloorTilesShowTheirSeams) {
    struct Case {
        const char* name;
        engine::ImageData (*make)(std::uint32_t, int);
        int seamX; // a column on a seam, for a 128-pixel image
    };
    const Case cases[] = {{"wall", engine::makeWallPanels, 64}, {"floor", engine::makeFloorTiles, 32}};
    for (const auto& c : cases) {
        auto a = c.make(3, 128);
        auto b = c.make(3, 128);
        ASSERT_TRUE(a.valid()) << c.name;
        EXPECT_EQ(a.rgba, b.rgba) << c.name;
        EXPECT_NE(a.rgba, c.make(4, 128).rgba) << c.name;
        // This block lies clear of the seam columns 64 and 32. A face of 0.7 would need its seam
        // below 0.35.
        const float face = meanValue(a, 8, 8, 24, 24);
        const float seam = meanValue(a, c.seamX, 8, c.seamX + 1, 24);
        EXPECT_GT(face, 0.6f) << c.name;
        EXPECT_LT(seam, face * 0.5f) << c.name;
    }
}

} // namespace
