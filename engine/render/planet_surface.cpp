/*
 * Paints a planet as a latitude-longitude image. The seed first yields the noise, the crater list
 * and an offset into the noise; then each pixel becomes a point on the unit sphere, and the
 * style's function turns that point into a colour. Most styles blend a few colours by noise
 * thresholds, and several finish with craters. Pixels do not depend on each other, so rows run in
 * parallel over shared, read-only inputs.
 */
#include "engine/render/planet_surface.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/render/noise.h"
#include "engine/render/parallel_rows.h"

namespace engine {

namespace {

using glm::vec3;
using glm::vec4;

// Indexed by the enum's value, so the order must match PlanetStyle.
constexpr std::string_view kStyleNames[] = {"Earth",    "Ocean", "Ice",   "Lava",   "Desert",
                                            "GasGiant", "Toxic", "Rocky", "Crystal"};

// Sizes are angles in radians seen from the planet's centre. cosRadius is the cosine of 1.35 times
// radius, because the rim reaches beyond the bowl.
struct Crater {
    vec3 centre;
    float cosRadius;
    float radius;
};

struct Surface {
    const Noise& noise;
    const std::vector<Crater>& craters;
    vec3 p;         // point on the unit sphere
    float latitude; // -1 (south pole) .. 1 (north pole)
    vec3 warp;      // a random offset so each seed's features differ
};

vec3 rgb(int r, int g, int b) {
    return vec3(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)) / 255.0f;
}

// A soft threshold: 0 up to low, 1 from high on, and 0.5 midway.
float band(float value, float low, float high) {
    return glm::smoothstep(low, high, value);
}

// 0 outside every crater; inside: negative in the bowl, positive on the rim.
float craterRelief(const Surface& s) {
    float relief = 0.0f;
    for (const Crater& c : s.craters) {
        const float cosAngle = glm::dot(s.p, c.centre);
        // A larger cosine means a smaller angle, so distant craters are skipped without the cost
        // of acos.
        if (cosAngle < c.cosRadius - 0.02f) continue;
        // t is 0 at the centre and 1 on the rim. Rounding can push the cosine just above 1, where
        // acos has no result.
        const float t = std::acos(std::min(cosAngle, 1.0f)) / c.radius;
        if (t > 1.35f) continue;
        // The bowl rises from -0.6 at the centre to 0 at the rim, where a narrow bump of height
        // 0.5 sits. At the cut-off of 1.35 the bump is down to about 0.01, so no edge shows.
        const float bowl = t < 1.0f ? -(1.0f - t * t) * 0.6f : 0.0f;
        const float rim = std::exp(-std::pow((t - 1.0f) / 0.18f, 2.0f)) * 0.5f;
        relief += bowl + rim;
    }
    return relief;
}

vec3 applyCraters(const Surface& s, vec3 colour, float strength) {
    const float relief = craterRelief(s) * strength;
    // Bowls darken and rims blend towards white. At strength 1 the centre of a lone crater keeps
    // 40 percent of its brightness.
    return relief < 0.0f ? colour * (1.0f + relief) : glm::mix(colour, vec3(1.0f), relief * 0.5f);
}

float iceCap(const Surface& s, float start) {
    // Noise shifts the border so the cap's edge is ragged. latitude is the sine of the angle, so a
    // start of 0.82 lies near 55 degrees.
    const float edge = start + s.noise.fbm(s.p * 6.0f + s.warp, 3) * 0.08f;
    return band(std::abs(s.latitude), edge, edge + 0.04f);
}

vec3 earth(const Surface& s) {
    const float height = s.noise.fbm(s.p * 2.2f + s.warp, 6) + 0.05f;
    const float detail = s.noise.fbm(s.p * 14.0f + s.warp, 3);
    vec3 colour;
    if (height < 0.0f) {
        // Water darkens with depth; the next blend then puts the light shallow colour back along
        // the coast, fading out at a depth of 0.06.
        colour = glm::mix(rgb(18, 60, 140), rgb(8, 22, 75), band(-height, 0.0f, 0.35f));
        colour = glm::mix(rgb(40, 150, 190), colour, band(-height, 0.0f, 0.06f));
    } else {
        // Dry land is strongest near the equator and gone where latitude passes 0.35, and the
        // finer noise breaks it into patches.
        const float dry = band(1.0f - std::abs(s.latitude), 0.65f, 0.95f) * band(detail, -0.1f, 0.3f);
        colour = glm::mix(rgb(52, 125, 50), rgb(30, 90, 40), band(detail, -0.3f, 0.4f));
        colour = glm::mix(colour, rgb(196, 168, 100), dry);
        // Rock and then snow are blended in last, so high ground covers both forest and desert.
        colour = glm::mix(colour, rgb(120, 100, 80), band(height, 0.3f, 0.45f));
        colour = glm::mix(colour, rgb(240, 240, 245), band(height, 0.55f, 0.62f));
    }
    return glm::mix(colour, rgb(245, 250, 255), iceCap(s, 0.82f));
}

vec3 ocean(const Surface& s) {
    // The offset sinks everything but the highest noise, leaving scattered islands.
    const float height = s.noise.fbm(s.p * 3.0f + s.warp, 6) - 0.4f;
    const float waves = s.noise.fbm(s.p * 20.0f + s.warp, 2);
    // The waves can push the weight a little outside 0 to 1, which mix extrapolates;
    // makePlanetSurface clamps the final colour.
    vec3 colour = glm::mix(rgb(20, 110, 200), rgb(10, 40, 120), band(-height, 0.0f, 0.5f) + waves * 0.1f);
    colour = glm::mix(rgb(60, 210, 210), colour, band(-height, 0.0f, 0.1f));
    if (height > 0.0f) colour = glm::mix(rgb(235, 215, 150), rgb(60, 160, 70), band(height, 0.0f, 0.05f));
    return glm::mix(colour, rgb(235, 245, 255), iceCap(s, 0.9f));
}

vec3 ice(const Surface& s) {
    const float base = s.noise.fbm(s.p * 3.0f + s.warp, 5);
    const float cracks = s.noise.ridged(s.p * 5.0f + s.warp, 4);
    vec3 colour = glm::mix(rgb(225, 240, 250), rgb(150, 200, 235), band(base, -0.3f, 0.5f));
    colour = glm::mix(colour, rgb(40, 110, 180), band(cracks, 0.72f, 0.9f));
    return applyCraters(s, colour, 0.4f);
}

vec3 lava(const Surface& s) {
    const float rock = s.noise.fbm(s.p * 4.0f + s.warp, 5);
    const float cracks = s.noise.ridged(s.p * 3.5f + s.warp, 5);
    // The scaled offset reads another region of the noise, so pools do not follow the rock
    // pattern.
    const float pools = band(s.noise.fbm(s.p * 1.8f + s.warp * 1.7f, 4), 0.42f, 0.5f);
    vec3 colour = glm::mix(rgb(40, 25, 22), rgb(15, 10, 10), band(rock, -0.4f, 0.5f));
    // Whichever is stronger sets the glow, so cracks run into pools without a dark border.
    const float glow = std::max(band(cracks, 0.7f, 0.9f), pools);
    const vec3 hot = glm::mix(rgb(230, 60, 10), rgb(255, 220, 80), band(cracks, 0.9f, 1.0f) + pools * 0.5f);
    colour = glm::mix(colour, hot, glow);
    return applyCraters(s, colour, 0.5f);
}

vec3 desert(const Surface& s) {
    // y is stretched more than x and z, which flattens the dunes into bands running around the
    // planet.
    const vec3 stretched(s.p.x * 3.0f, s.p.y * 10.0f, s.p.z * 3.0f);
    const float dunes = s.noise.fbm(stretched + s.warp, 4);
    const float plates = s.noise.fbm(s.p * 2.5f + s.warp, 5);
    // The dune noise shifts the phase, so the ripples bend instead of forming straight rings.
    const float ripple = 0.5f + 0.5f * std::sin((s.p.y * 40.0f + dunes * 6.0f));
    vec3 colour = glm::mix(rgb(240, 185, 110), rgb(185, 100, 50), band(dunes, -0.35f, 0.35f));
    colour *= 0.92f + ripple * 0.1f;
    colour = glm::mix(colour, rgb(140, 70, 40), band(plates, 0.2f, 0.45f));
    colour = glm::mix(colour, rgb(250, 225, 170), band(plates, -0.55f, -0.35f) * 0.8f);
    return applyCraters(s, colour, 0.8f);
}

vec3 gasGiant(const Surface& s) {
    const float turbulence = s.noise.fbm(s.p * vec3(4.0f, 1.5f, 4.0f) + s.warp, 5);
    // Mostly latitude, so the stripes circle the planet; turbulence bends them and the offset
    // shifts them per seed. From pole to pole y covers 14, about 7 dark and light pairs.
    const float y = s.latitude * 7.0f + turbulence * 0.9f + s.warp.x * 0.3f;
    const float stripes = 0.5f + 0.5f * std::sin(y * glm::pi<float>());
    const float fine = 0.5f + 0.5f * std::sin(y * 3.1f * glm::pi<float>());
    vec3 colour = glm::mix(rgb(225, 195, 150), rgb(170, 100, 60), stripes);
    colour = glm::mix(colour, rgb(245, 230, 205), fine * 0.25f);
    // The storm sits south of the equator at a longitude taken from the seed. Its falloff is
    // slower in x and z than in y, which makes it a wide oval.
    const vec3 spot = glm::normalize(vec3(std::sin(s.warp.y), -0.35f, std::cos(s.warp.y)));
    const vec3 d = s.p - spot;
    const float storm = std::exp(-(d.x * d.x + d.z * d.z) / 0.012f - d.y * d.y / 0.004f);
    return glm::mix(colour, rgb(200, 70, 40), std::min(storm * 1.4f, 1.0f));
}

vec3 toxic(const Surface& s) {
    const float height = s.noise.fbm(s.p * 2.6f + s.warp, 6);
    const float swirl = s.noise.fbm(s.p * 8.0f + s.warp, 3);
    vec3 colour;
    if (height < 0.05f)
        colour = glm::mix(rgb(170, 240, 40), rgb(60, 150, 20), band(-height, -0.05f, 0.3f) + swirl * 0.2f);
    else
        colour = glm::mix(rgb(110, 50, 130), rgb(60, 25, 80), band(height, 0.05f, 0.4f));
    // The inner value peaks at 0.05 exactly on the shoreline, where height is 0.05, and drops to
    // 0.03 at 0.02 to either side: a thin bright line between liquid and land.
    colour =
        glm::mix(colour, rgb(230, 255, 120), band(0.05f - std::abs(height - 0.05f), 0.03f, 0.05f) * 0.8f);
    return applyCraters(s, colour, 0.3f);
}

vec3 rocky(const Surface& s) {
    const float base = s.noise.fbm(s.p * 3.0f + s.warp, 6);
    const float grit = s.noise.fbm(s.p * 24.0f + s.warp, 2);
    vec3 colour = glm::mix(rgb(150, 140, 130), rgb(85, 78, 72), band(base, -0.4f, 0.5f));
    colour *= 0.9f + grit * 0.15f;
    colour = glm::mix(colour, rgb(120, 80, 60), band(s.noise.fbm(s.p * 1.5f + s.warp, 3), 0.2f, 0.5f) * 0.5f);
    return applyCraters(s, colour, 1.0f);
}

vec3 crystal(const Surface& s) {
    const glm::vec2 cell = s.noise.cells(s.p * 7.0f + s.warp);
    // The nearest and second nearest distances are equal on the border between two cells, so a
    // small edge marks the pale seams.
    const float edge = cell.y - cell.x;
    // One shade per block half a noise cell wide, so several flat shades meet within a crystal.
    const float facet = s.noise.random(glm::ivec3(glm::floor((s.p * 7.0f + s.warp) * 2.0f)), 11);
    vec3 colour = glm::mix(rgb(90, 30, 140), rgb(200, 90, 220), facet);
    colour = glm::mix(colour, rgb(80, 230, 255), band(cell.x, 0.0f, 0.35f) * 0.5f);
    colour = glm::mix(rgb(250, 220, 255), colour, band(edge, 0.0f, 0.08f));
    return applyCraters(s, colour, 0.3f);
}

vec3 shade(PlanetStyle style, const Surface& s) {
    switch (style) {
    case PlanetStyle::Earth:
        return earth(s);
    case PlanetStyle::Ocean:
        return ocean(s);
    case PlanetStyle::Ice:
        return ice(s);
    case PlanetStyle::Lava:
        return lava(s);
    case PlanetStyle::Desert:
        return desert(s);
    case PlanetStyle::GasGiant:
        return gasGiant(s);
    case PlanetStyle::Toxic:
        return toxic(s);
    case PlanetStyle::Rocky:
        return rocky(s);
    case PlanetStyle::Crystal:
        return crystal(s);
    }
    // Reached only by a value outside the enum.
    return vec3(1.0f);
}

int craterCount(PlanetStyle style) {
    switch (style) {
    case PlanetStyle::Rocky:
        return 40;
    case PlanetStyle::Desert:
        return 14;
    case PlanetStyle::Earth:
    case PlanetStyle::Ocean:
    case PlanetStyle::GasGiant:
        return 0;
    default:
        return 10;
    }
}

std::vector<Crater> placeCraters(PlanetStyle style, std::uint32_t seed) {
    // Changes the seed so that craters draw from another sequence than the offset in
    // makePlanetSurface.
    Random random(seed ^ 0xC0FFEEu);
    std::vector<Crater> craters;
    for (int i = 0; i < craterCount(style); ++i) {
        // Cubing favours small craters: a draw of 0.5 gives a radius of 0.0575, while the largest
        // is 0.25.
        const float radius = 0.03f + std::pow(random.uniform(), 3.0f) * 0.22f;
        craters.push_back({random.onSphere(), std::cos(radius * 1.35f), radius});
    }
    return craters;
}

// Must match the mapping in makeSphere, or features land in the wrong place on the mesh.
vec3 sphereDirection(float u, float v) {
    const float latitude = (v - 0.5f) * glm::pi<float>();
    const float longitude = u * glm::two_pi<float>();
    return {-std::cos(latitude) * std::sin(longitude), std::sin(latitude),
            -std::cos(latitude) * std::cos(longitude)};
}

} // namespace

std::string_view toString(PlanetStyle style) {
    return kStyleNames[static_cast<int>(style)];
}

// The match is exact, including case. style is left as it was when no name fits.
bool parsePlanetStyle(std::string_view name, PlanetStyle& style) {
    for (const PlanetStyle candidate : kAllPlanetStyles) {
        if (toString(candidate) != name) continue;
        style = candidate;
        return true;
    }
    return false;
}

ImageData makePlanetSurface(PlanetStyle style, std::uint32_t seed, int width) {
    const int w = std::max(width, 2);
    // Longitude spans twice the angle of latitude, hence half as many rows as columns.
    const int h = std::max(w / 2, 1);
    ImageData image = ImageData::filled(w, h, vec4(0.0f));
    const Noise noise(seed);
    const std::vector<Crater> craters = placeCraters(style, seed);
    Random random(seed);
    const vec3 warp(random.uniform(-50.0f, 50.0f), random.uniform(-50.0f, 50.0f),
                    random.uniform(-50.0f, 50.0f));
    parallelRows(h, [&](int y) {
        // Row 0 is the top of the image and so the northernmost. The half steps sample pixel
        // centres: two rows give v = 0.75 and 0.25.
        const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
        for (int x = 0; x < w; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            const vec3 p = sphereDirection(u, v);
            const Surface surface{noise, craters, p, p.y, warp};
            image.setPixel(x, y, vec4(glm::clamp(shade(style, surface), 0.0f, 1.0f), 1.0f));
        }
    });
    return image;
}

} // namespace engine
