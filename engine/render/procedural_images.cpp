/*
 * Builds textures in code: a night sky, a crater decal, white shapes to tint, and wall and floor
 * surfaces. Each maker raises its size to a small minimum, fills an image, then works out every
 * pixel from its centre, so sizes of zero or less still give a picture. Seeded makers take their
 * variation from noise, while the crater uses a fixed one. The sky alone has two passes: nebulae
 * are written row by row, then stars are added on top, so that order must stay.
 */
#include "engine/render/procedural_images.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/noise.h"
#include "engine/render/parallel_rows.h"

namespace engine {

namespace {

// The inverse of the mapping in splatStar: both must change together or stars and nebulae would
// use different skies. Row 0 looks up, and u = 0.25 gives a longitude of 90 degrees, towards -x on
// the horizon.
glm::vec3 skyDirection(int x, int y, int width, int height) {
    const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
    const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    const float latitude = (v - 0.5f) * glm::pi<float>();
    const float longitude = u * glm::two_pi<float>();
    return {-std::cos(latitude) * std::sin(longitude), std::sin(latitude),
            -std::cos(latitude) * std::cos(longitude)};
}

glm::vec3 nebula(const Noise& noise, glm::vec3 d) {
    // Noise at or below -0.15 gives no cloud and leaves the dark base; squaring the rest below
    // keeps thin cloud faint.
    const float cloud = std::max(noise.fbm(d * 2.0f, 5) + 0.15f, 0.0f);
    // The shifted sample point keeps the hue from following the cloud's density.
    const float hue = noise.fbm(d * 1.2f + glm::vec3(40.0f), 3);
    const glm::vec3 tint =
        glm::mix(glm::vec3(0.35f, 0.1f, 0.55f), glm::vec3(0.05f, 0.35f, 0.6f), hue * 0.5f + 0.5f);
    const glm::vec3 base(0.005f, 0.008f, 0.03f);
    return base + tint * cloud * cloud * 0.9f;
}

void addPixel(ImageData& image, int x, int y, glm::vec3 light) {
    // Columns wrap, so a star crosses the left and right seam: x = -3 in a width of 1024 lands on
    // 1021. Rows past a pole are dropped.
    const int wrapped = (x % image.width + image.width) % image.width;
    if (y < 0 || y >= image.height) return;
    const glm::vec4 old = image.pixel(wrapped, y);
    image.setPixel(wrapped, y, glm::vec4(glm::min(glm::vec3(old) + light, glm::vec3(1.0f)), 1.0f));
}

// A star is a small Gaussian, widened towards the poles where the equirectangular map squeezes.
void splatStar(ImageData& image, glm::vec3 d, float brightness, glm::vec3 colour) {
    const float u = std::atan2(-d.x, -d.z) / glm::two_pi<float>();
    // Rounding can push d.y just past 1, where asin would give NaN.
    const float v = std::asin(std::clamp(d.y, -1.0f, 1.0f)) / glm::pi<float>() + 0.5f;
    // atan2 gives u from -0.5 to 0.5; subtracting the floor moves -0.25 to 0.75.
    const float cx = (u - std::floor(u)) * static_cast<float>(image.width);
    const float cy = (1.0f - v) * static_cast<float>(image.height);
    // The root is the cosine of the latitude: at d.y = 0.866 it is 0.5, so the star is drawn twice
    // as wide. The floor of 0.05 limits the widening to 20 times.
    const float stretch = 1.0f / std::max(std::sqrt(1.0f - d.y * d.y), 0.05f);
    const float sigma = 0.4f + brightness * 0.4f;
    // Three sigmas out the Gaussian is down to about 0.011, so the cut hardly shows.
    const int reach = static_cast<int>(std::ceil(sigma * 3.0f));
    // Half the width each way is already a full turn; going further would add the star's light to
    // the same pixels again.
    const int reachX = std::min(static_cast<int>(std::ceil(sigma * 3.0f * stretch)), image.width / 2);
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reachX; dx <= reachX; ++dx) {
            // Distance from the pixel's centre to the star's exact position, so stars keep their
            // subpixel place: with cx = 10.3, dx = 0 gives 0.2 before the stretch is undone.
            const float px = (static_cast<float>(dx) + 0.5f - (cx - std::floor(cx))) / stretch;
            const float py = static_cast<float>(dy) + 0.5f - (cy - std::floor(cy));
            const float falloff = std::exp(-(px * px + py * py) / (2.0f * sigma * sigma));
            addPixel(image, static_cast<int>(cx) + dx, static_cast<int>(cy) + dy,
                     colour * brightness * falloff);
        }
}

glm::vec3 starColour(Random& random) {
    // One draw is tested against rising limits: 0.2 fails the first and passes the second, giving
    // the bluish colour.
    const float t = random.uniform();
    if (t < 0.15f) return {1.0f, 0.8f, 0.6f};
    if (t < 0.35f) return {0.7f, 0.8f, 1.0f};
    return glm::vec3(1.0f);
}

// Turns a signed distance, negative inside, into coverage: 0 gives 0.5, and half the softness
// either way reaches 1 or 0.
float smoothEdge(float distance, float softness) {
    return std::clamp(0.5f - distance / softness, 0.0f, 1.0f);
}

} // namespace

ImageData makeStarfield(std::uint32_t seed, int size) {
    const int width = std::max(size, 2);
    const int height = std::max(width / 2, 1);
    ImageData image = ImageData::filled(width, height, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    const Noise noise(seed);
    // A row writes no pixels but its own, so rows can be filled in any order. Stars overlap rows
    // and read back old pixels, so they stay out of this pass.
    parallelRows(height, [&](int y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, glm::vec4(nebula(noise, skyDirection(x, y, width, height)), 1));
    });
    Random random(seed);
    // The count follows the area: 1024 x 512 gives 1310 stars.
    const int stars = width * height / 400;
    for (int i = 0; i < stars; ++i) {
        const glm::vec3 d = random.onSphere();
        // The high power makes bright stars rare: a draw of 0.5 gives about 0.086, and 0.9 gives
        // about 0.68. The order of draws from random decides the sky, so changing it changes the
        // result for a seed.
        const float brightness = std::pow(random.uniform(), 8.0f) * 1.4f + 0.08f;
        splatStar(image, d, brightness, starColour(random));
    }
    return image;
}

ImageData makeCraterDecal(int size) {
    const int n = std::max(size, 2);
    ImageData image = ImageData::filled(n, n, glm::vec4(0.0f));
    const Noise noise(7);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const glm::vec2 p = (glm::vec2(x, y) + 0.5f) / static_cast<float>(n) * 2.0f - 1.0f;
            const float jag = noise.fbm(glm::vec3(p * 4.0f, 0.5f), 3) * 0.08f;
            const float r = glm::length(p) + jag;
            // The edges run downwards, so the bowl is 1 at the centre and 0 from 0.75 outwards.
            const float bowl = glm::smoothstep(0.75f, 0.0f, r);
            const float rim = std::exp(-std::pow((r - 0.78f) / 0.09f, 2.0f));
            const glm::vec3 colour =
                glm::mix(glm::vec3(0.28f, 0.2f, 0.16f), glm::vec3(0.06f, 0.04f, 0.03f), bowl) +
                glm::vec3(0.35f, 0.3f, 0.26f) * rim;
            // The outer fade ignores the jagged rim so the square's border is always clear.
            const float alpha = glm::smoothstep(1.0f, 0.8f, r) * glm::smoothstep(1.0f, 0.92f, glm::length(p));
            image.setPixel(x, y, glm::vec4(colour, alpha));
        }
    return image;
}

ImageData makeRoundedRect(int width, int height, int radius) {
    const int w = std::max(width, 1);
    const int h = std::max(height, 1);
    // A radius above half the shorter side is cut: 50 on a 100 x 20 image becomes 10.
    const float r = static_cast<float>(std::clamp(radius, 0, std::min(w, h) / 2));
    ImageData image = ImageData::filled(w, h, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    const glm::vec2 half(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // abs folds the four corners into one, and p is measured from the centre of that
            // corner's arc. In a 20 x 20 image with radius 5, pixel (0, 0) has p = (4.5, 4.5) and
            // distance 1.36, so it is clear; (0, 10) has distance -0.5 and is opaque.
            const glm::vec2 p = glm::abs(glm::vec2(x, y) + 0.5f - half) - (half - r);
            const float distance =
                glm::length(glm::max(p, glm::vec2(0.0f))) + std::min(std::max(p.x, p.y), 0.0f) - r;
            image.setPixel(x, y, glm::vec4(1.0f, 1.0f, 1.0f, smoothEdge(distance, 1.0f)));
        }
    return image;
}

ImageData makeSoftDot(int size) {
    const int n = std::max(size, 2);
    ImageData image = ImageData::filled(n, n, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const glm::vec2 p = (glm::vec2(x, y) + 0.5f) / static_cast<float>(n) * 2.0f - 1.0f;
            // Without the limit, 1 - r * r would turn alpha negative in the corners.
            const float r = std::min(glm::length(p), 1.0f);
            const float alpha = std::pow(1.0f - r, 2.0f) * (1.0f - r * r);
            image.setPixel(x, y, glm::vec4(1.0f, 1.0f, 1.0f, alpha));
        }
    return image;
}

namespace {

// Distance in pixels from (x, y) to the nearest line of a grid of `cells` cells across the image.
float seamDistance(int x, int y, int size, int cells) {
    const float step = static_cast<float>(size) / static_cast<float>(cells);
    auto axis = [&](int v) {
        // With size 64 and 2 cells, the step is 32 and v = 31 gives 0.5. The image's border counts
        // as a line too.
        const float f = std::fmod(static_cast<float>(v) + 0.5f, step);
        return std::min(f, step - f);
    };
    return std::min(axis(x), axis(y));
}

// Light grey with fine grime from noise; `shade` darkens or lightens a whole cell.
glm::vec4 grimy(const Noise& noise, glm::vec2 uv, float shade) {
    const float grime = noise.fbm(glm::vec3(uv * 9.0f, 0.5f), 5) * 0.5f + 0.5f;
    const float speck = noise.at(glm::vec3(uv * 60.0f, 2.5f)) * 0.5f + 0.5f;
    const float v = std::clamp(0.72f + shade + grime * 0.22f - speck * 0.06f, 0.0f, 1.0f);
    return glm::vec4(v, v, v, 1.0f);
}

} // namespace

ImageData makeWallPanels(std::uint32_t seed, int size) {
    const int n = std::max(size, 8);
    const Noise noise(seed);
    ImageData image = ImageData::filled(n, n, glm::vec4(1.0f));
    const float rivetInset = static_cast<float>(n) * 0.06f;
    const float half = static_cast<float>(n) * 0.5f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const glm::vec2 uv = (glm::vec2(x, y) + 0.5f) / static_cast<float>(n);
            glm::vec4 c = grimy(noise, uv, 0.0f);
            const float seam = seamDistance(x, y, n, 2);
            if (seam < 2.0f) c = glm::vec4(glm::vec3(c) * 0.35f, 1.0f);
            // A rivet near each corner of each panel.
            const glm::vec2 local = glm::mod(glm::vec2(x, y) + 0.5f, half);
            // Folds a panel onto one corner, so a single test places four rivets.
            const glm::vec2 toCorner = glm::min(local, glm::vec2(half) - local);
            if (glm::distance(toCorner, glm::vec2(rivetInset)) < static_cast<float>(n) * 0.012f)
                c = glm::vec4(glm::vec3(c) * 0.55f, 1.0f);
            image.setPixel(x, y, c);
        }
    return image;
}

ImageData makeFloorTiles(std::uint32_t seed, int size) {
    const int n = std::max(size, 8);
    const Noise noise(seed);
    ImageData image = ImageData::filled(n, n, glm::vec4(1.0f));
    const float step = static_cast<float>(n) / 4.0f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const glm::vec2 uv = (glm::vec2(x, y) + 0.5f) / static_cast<float>(n);
            // Pixels of one tile share this index and so one shade: with n = 256, x = 130 is in
            // column 2.
            const glm::ivec3 tile(static_cast<int>(static_cast<float>(x) / step),
                                  static_cast<int>(static_cast<float>(y) / step), 0);
            glm::vec4 c = grimy(noise, uv, (noise.random(tile, 7u) - 0.5f) * 0.12f);
            if (seamDistance(x, y, n, 4) < 1.5f) c = glm::vec4(glm::vec3(c) * 0.3f, 1.0f);
            image.setPixel(x, y, c);
        }
    return image;
}

} // namespace engine
