/*
 * Tests the generated planet textures for each style: their format, repeatability, variety and
 * wrapping. The images are compared in two ways, by mean colour and by per-channel difference,
 * because two styles may share a tint but not a pattern. Small images keep the loops over styles
 * cheap. The last test covers the conversion between styles and their names.
 */
#include "engine/render/planet_surface.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr int kWidth = 96;

glm::vec3 meanColour(const ImageData& image) {
    glm::vec3 sum(0.0f);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            sum += glm::vec3(image.pixel(x, y));
    return sum / static_cast<float>(image.width * image.height);
}

// Mean of the absolute per-channel difference, 0..1.
float difference(const ImageData& a, const ImageData& b) {
    // Both images must have the same size, as one index walks both arrays. Alpha counts in the
    // mean, so opaque images that differ by 51 in each colour channel score 0.2 * 3 / 4 = 0.15.
    float sum = 0.0f;
    for (std::size_t i = 0; i < a.rgba.size(); ++i)
        sum += std::abs(float(a.rgba[i]) - float(b.rgba[i])) / 255.0f;
    return sum / static_cast<float>(a.rgba.size());
}

TEST(PlanetSurface, IsEquirectangularAndOpaque) {
    for (const PlanetStyle style : kAllPlanetStyles) {
        const ImageData image = makePlanetSurface(style, 1, kWidth);
        ASSERT_TRUE(image.valid()) << toString(style);
        EXPECT_EQ(image.height, kWidth / 2);
        for (std::size_t i = 3; i < image.rgba.size(); i += 4)
            ASSERT_EQ(image.rgba[i], 255);
    }
}

TEST(PlanetSurface, SameSeedSamePlanetOtherSeedOtherPlanet) {
    for (const PlanetStyle style : kAllPlanetStyles) {
        const ImageData first = makePlanetSurface(style, 42, kWidth);
        EXPECT_EQ(first.rgba, makePlanetSurface(style, 42, kWidth).rgba) << toString(style);
        EXPECT_GT(difference(first, makePlanetSurface(style, 43, kWidth)), 0.01f) << toString(style);
    }
}

// The nine styles must read as different worlds: their overall tints or patterns differ clearly.
TEST(PlanetSurface, StylesLookClearlyDifferent) {
    std::vector<ImageData> images;
    for (const PlanetStyle style : kAllPlanetStyles)
        images.push_back(makePlanetSurface(style, 5, kWidth));
    for (std::size_t a = 0; a < images.size(); ++a)
        for (std::size_t b = a + 1; b < images.size(); ++b) {
            // Either measure may pass the limit: the tint separates styles of different colour,
            // the pixel difference those with a similar average but another pattern.
            const float tint = glm::length(meanColour(images[a]) - meanColour(images[b]));
            EXPECT_GT(std::max(tint, difference(images[a], images[b])), 0.08f)
                << toString(kAllPlanetStyles[a]) << " vs " << toString(kAllPlanetStyles[b]);
        }
}

// The left and right edges meet on the sphere, so they must match or a seam shows.
TEST(PlanetSurface, WrapsWithoutASeam) {
    for (const PlanetStyle style : kAllPlanetStyles) {
        const ImageData image = makePlanetSurface(style, 9, 128);
        float seam = 0.0f, inside = 0.0f;
        for (int y = 0; y < image.height; ++y) {
            seam += glm::length(image.pixel(0, y) - image.pixel(image.width - 1, y));
            // Two neighbouring columns in the interior show how much this style normally changes
            // from one pixel to the next.
            inside += glm::length(image.pixel(60, y) - image.pixel(61, y));
        }
        // The added 1 is spread over 64 rows, about 0.016 each, so a style that is nearly flat at
        // the sampled columns doesn't fail over tiny differences.
        EXPECT_LT(seam, inside * 2.0f + 1.0f) << toString(style);
    }
}

TEST(PlanetSurface, StyleNamesRoundTrip) {
    for (const PlanetStyle style : kAllPlanetStyles) {
        // For Earth the comparison would hold even if nothing were written, so the return value is
        // checked as well.
        PlanetStyle parsed = PlanetStyle::Earth;
        EXPECT_TRUE(parsePlanetStyle(toString(style), parsed));
        EXPECT_EQ(parsed, style);
    }
    // A failed parse must leave the caller's value alone, so it starts as something recognisable.
    PlanetStyle untouched = PlanetStyle::Lava;
    EXPECT_FALSE(parsePlanetStyle("Jupiter", untouched));
    EXPECT_EQ(untouched, PlanetStyle::Lava);
}

} // namespace
} // namespace engine
