/*
 * These tests check the triangle lists that appendRect, appendRibbon and appendParticles add to a
 * vector of ColorVertex. The rectangle tests start from the quad built by rect() and reduce the
 * result to a total area or a bounding extent, so they hold for whatever way the shape is split
 * into triangles. The ribbon and particle tests index into the vertices instead, so they also
 * depend on the order in which vertices are written.
 */
#include "engine/render/sprite_geometry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Takes three vertices at a time and adds half the absolute cross product of two edges, so winding
// does not matter. Overlapping triangles count twice, which makes the total too large rather than
// hiding the overlap. Writing the bound as i + 2 < size keeps the unsigned arithmetic from
// wrapping on an empty list, which gives 0.
float areaOf(const std::vector<ColorVertex>& v) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const glm::vec2 a(v[i].position), b(v[i + 1].position), c(v[i + 2].position);
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// The limits start inside out, so the first vertex replaces both ends; with no vertices they stay
// inverted.
struct Extent {
    glm::vec2 min{1e9f}, max{-1e9f};
    glm::vec2 uvMin{1e9f}, uvMax{-1e9f};
};

Extent extentOf(const std::vector<ColorVertex>& v) {
    Extent e;
    for (const ColorVertex& x : v) {
        e.min = glm::min(e.min, glm::vec2(x.position));
        e.max = glm::max(e.max, glm::vec2(x.position));
        e.uvMin = glm::min(e.uvMin, x.uv);
        e.uvMax = glm::max(e.uvMax, x.uv);
    }
    return e;
}

// The quad is 200 by 100 with its centre at (200, 250) and an area of 20000, figures the
// expectations below are worked from.
ScreenQuad rect(FillMode fill, float amount) {
    ScreenQuad r;
    r.min = {100, 200};
    r.max = {300, 300};
    r.fill = fill;
    r.fillAmount = amount;
    return r;
}

TEST(ScreenQuadGeometry, FillModesCoverTheirShare) {
    struct Case {
        const char* name;
        FillMode fill;
        float amount;
        float share;
    };
    // The plain row passes 0.3 and still expects full cover, because the amount has no effect
    // without a fill mode. Amounts of 3 and -1 must clamp to 1 and 0. The partial radial rows stay
    // on quarter turns, where the cut runs along the axes through the centre and each quadrant is
    // 100 by 50, or 5000 of 20000.
    const Case cases[] = {
        {"plain", FillMode::None, 0.3f, 1.0f},
        {"horizontal half", FillMode::Horizontal, 0.5f, 0.5f},
        {"vertical quarter", FillMode::Vertical, 0.25f, 0.25f},
        {"radial quarter", FillMode::Radial, 0.25f, 0.25f},
        {"radial half", FillMode::Radial, 0.5f, 0.5f},
        {"radial full", FillMode::Radial, 1.0f, 1.0f},
        {"radial three quarters", FillMode::Radial, 0.75f, 0.75f},
        {"radial over", FillMode::Radial, 3.0f, 1.0f},
        {"radial empty", FillMode::Radial, 0.0f, 0.0f},
        {"horizontal empty", FillMode::Horizontal, -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        std::vector<ColorVertex> v;
        appendRect(rect(c.fill, c.amount), v);
        // areaOf skips an incomplete last triangle, so stray vertices would go unnoticed without
        // this check.
        EXPECT_EQ(v.size() % 3, 0u) << c.name;
        EXPECT_NEAR(areaOf(v), 200.0f * 100.0f * c.share, 1.0f) << c.name;
    }
}

TEST(ScreenQuadGeometry, HorizontalFillGrowsFromTheLeftAndCutsTheTexture) {
    std::vector<ColorVertex> v;
    appendRect(rect(FillMode::Horizontal, 0.5f), v);
    const Extent e = extentOf(v);
    EXPECT_EQ(e.min, glm::vec2(100, 200));
    EXPECT_EQ(e.max, glm::vec2(200, 300));
    // Half of the width ends at x = 100 + 100 = 200, and u must stop at 0.5 there; a u of 1 would
    // mean the whole image was squeezed into the filled part.
    EXPECT_FLOAT_EQ(e.uvMax.x, 0.5f);
    EXPECT_FLOAT_EQ(e.uvMax.y, 1.0f);
}

TEST(ScreenQuadGeometry, RadialFillStartsAtTheTopAndTurnsClockwise) {
    std::vector<ColorVertex> v;
    appendRect(rect(FillMode::Radial, 0.25f), v);
    const Extent e = extentOf(v);
    EXPECT_NEAR(e.min.x, 200.0f, 1e-3f) << "a quarter turn from twelve o'clock stays right of the centre";
    EXPECT_NEAR(e.min.y, 250.0f, 1e-3f) << "and above it";
}

TEST(ScreenQuadGeometry, RotationTurnsAroundTheCentreAndUvsFollow) {
    ScreenQuad r = rect(FillMode::None, 1.0f);
    r.rotationDegrees = 90.0f;
    r.uv = {0.25f, 0.5f, 0.75f, 1.0f};
    std::vector<ColorVertex> v;
    appendRect(r, v);
    const Extent e = extentOf(v);
    // A quarter turn swaps the 200 by 100 sides about (200, 250), so x runs from 150 to 250 and y
    // from 150 to 350. The UV limits keep their values because only positions turn.
    EXPECT_NEAR(e.min.x, 150.0f, 1e-3f);
    EXPECT_NEAR(e.max.y, 350.0f, 1e-3f);
    EXPECT_EQ(e.uvMin, glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(e.uvMax, glm::vec2(0.75f, 1.0f));
}

TEST(ScreenQuadGeometry, EmptyRectanglesDrawNothing) {
    ScreenQuad r;
    // Zero width with a height of 40 must add no vertices at all, not triangles without area.
    r.min = {10, 10};
    r.max = {10, 50};
    std::vector<ColorVertex> v;
    appendRect(r, v);
    EXPECT_TRUE(v.empty());
}

TEST(RibbonGeometry, FacesTheEyeAndBlendsColours) {
    const glm::vec3 points[] = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};
    std::vector<ColorVertex> v;
    // The ribbon runs along x and the eye looks at it along z, so its width of 2 spreads one unit
    // to either side in y. Three points make two segments of six vertices, 12 in all.
    appendRibbon(points, 2.0f, {1, 0, 0, 1}, {0, 0, 1, 1}, {5, 0, 10}, v);
    ASSERT_EQ(v.size(), 12u);
    for (const ColorVertex& x : v)
        EXPECT_NEAR(std::abs(x.position.y), 1.0f, 1e-5f) << "width spreads across the view";
    for (const ColorVertex& x : v)
        EXPECT_NEAR(x.position.z, 0.0f, 1e-5f);
    EXPECT_EQ(v.front().color, glm::vec4(1, 0, 0, 1));
    const ColorVertex& far =
        *std::max_element(v.begin(), v.end(), [](auto& a, auto& b) { return a.position.x < b.position.x; });
    EXPECT_EQ(far.color, glm::vec4(0, 0, 1, 1));
    std::vector<ColorVertex> none;
    // A single point has no segment to span, so nothing is added.
    appendRibbon(std::span(points, 1), 2.0f, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 10}, none);
    EXPECT_TRUE(none.empty());
}

TEST(ParticleGeometry, SquaresAreCentredOnTheParticle) {
    const Particle particles[] = {{{1, 2, 3}, 2.0f, {1, 1, 1, 1}, 0.0f},
                                  {{0, 0, 0}, 1.0f, {1, 0, 0, 1}, 45.0f}};
    std::vector<ColorVertex> v;
    appendParticles(particles, {1, 0, 0}, {0, 1, 0}, v);
    ASSERT_EQ(v.size(), 12u);
    glm::vec3 centre(0.0f);
    // The plain mean of six vertices is the centre only because the two triangles share opposite
    // corners: those two count twice, but they balance each other.
    for (int i = 0; i < 6; ++i)
        centre += v[static_cast<std::size_t>(i)].position / 6.0f;
    EXPECT_NEAR(glm::distance(centre, glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    // A size of 2 is the full side, so the left edge lies at 1 - 1 = 0.
    EXPECT_NEAR(v[0].position.x, 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(glm::vec2(v[6].position)), std::sqrt(0.5f), 1e-5f)
        << "rotation keeps the corner distance";
    // With the same corner order as the first particle, this corner starts at (-0.5, -0.5) and
    // must end at about (0, -0.707), which makes positive angles counter-clockwise in the right
    // and up axes.
    EXPECT_NEAR(v[6].position.y, -std::sqrt(0.5f), 1e-5f) << "45 degrees turns the corner onto the axis";
}

} // namespace
} // namespace engine
