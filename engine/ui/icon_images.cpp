/*
 * Draws white icons whose alpha is the coverage of shapes described by signed distance functions.
 * A name selects a function in the catalogue, which builds an ordered list of parts; rasterize
 * then samples that list at every pixel centre. Order matters, since a cut removes only what
 * earlier parts have drawn. The ring, disc and star makers skip the catalogue and hand their
 * single part straight to rasterize. Nothing drawn is cached, so each request builds and samples
 * its shapes again.
 */
#include "engine/ui/icon_images.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

using glm::vec2;

// Shapes are signed distance functions over [-1, 1]², y up; negative inside.
using Sdf = std::function<float(vec2)>;

// One step of a drawing: it adds its shape to the picture so far, or with `cut` erases it from
// there.
struct Part {
    Sdf sdf;
    bool cut = false;
};
using Drawing = std::vector<Part>;

Sdf circle(vec2 c, float r) {
    return [=](vec2 p) { return glm::length(p - c) - r; };
}

Sdf box(vec2 c, vec2 half, float round = 0.0f) {
    return [=](vec2 p) {
        // Shrinking the core by `round` and taking `round` off the distance keeps the outer size
        // at `half`: 0.15 with round 0.05 is a core of 0.10 plus 0.05. `round` should not exceed
        // the smaller half extent.
        vec2 q = glm::abs(p - c) - half + round;
        return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - round;
    };
}

Sdf segment(vec2 a, vec2 b, float width) {
    return [=](vec2 p) {
        vec2 pa = p - a;
        vec2 ba = b - a;
        // Position of the nearest point along the segment; the clamp to its ends is what makes the
        // caps round. The two ends must differ, or this divides zero by zero.
        float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - width;
    };
}

Sdf ring(vec2 c, float r, float width) {
    // `width` is half the stroke: the band runs from r - width to r + width, as in segment and
    // arc.
    return [=](vec2 p) { return std::abs(glm::length(p - c) - r) - width; };
}

vec2 onCircle(vec2 c, float r, float degrees) {
    float a = glm::radians(degrees);
    return c + r * vec2(std::cos(a), std::sin(a));
}

// Part of a ring from `from` to `to` degrees, counter-clockwise, with round ends.
Sdf arc(vec2 c, float r, float width, float from, float to) {
    vec2 a = onCircle(c, r, from);
    vec2 b = onCircle(c, r, to);
    return [=](vec2 p) {
        vec2 d = p - c;
        float angle = glm::degrees(std::atan2(d.y, d.x));
        // fmod keeps the sign of its first operand, so 720 is added to keep it positive. With from
        // 60, an angle of -170 becomes 490, then 130 degrees into the sweep.
        float rel = std::fmod(angle - from + 720.0f, 360.0f);
        if (rel <= to - from) return std::abs(glm::length(d) - r) - width;
        // Beyond the sweep the nearest part of the stroke is one of its two ends, which gives the
        // round caps.
        return std::min(glm::length(p - a), glm::length(p - b)) - width;
    };
}

// Works for concave outlines and either winding order. The list needs at least one vertex, and
// neighbouring vertices must differ because each edge's squared length is a divisor.
Sdf polygon(std::vector<vec2> v) {
    return [v = std::move(v)](vec2 p) {
        // Distances stay squared through the loop, so a single square root at the end is enough.
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            vec2 e = v[j] - v[i];
            vec2 w = p - v[i];
            vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            bool c1 = p.y >= v[i].y;
            bool c2 = p.y < v[j].y;
            bool c3 = e.x * w.y > e.y * w.x;
            // Flips the sign for each edge crossed by a horizontal ray from p; an odd number of
            // crossings leaves it negative, meaning inside. Pairing >= with < keeps a vertex level
            // with p from being counted twice where two edges pass through it.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

std::vector<vec2> starPoints(vec2 c, float outer, float inner, int points) {
    std::vector<vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        float r = i % 2 == 0 ? outer : inner;
        // Outer and inner vertices alternate, starting at the top. Five points make ten vertices
        // 36 degrees apart: outer at 90, inner at 126, outer at 162.
        v.push_back(onCircle(c, r, 90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(points)));
    }
    return v;
}

Part add(Sdf s) {
    return {std::move(s), false};
}
Part cut(Sdf s) {
    return {std::move(s), true};
}

ImageData rasterize(int size, const Drawing& parts) {
    // Keeps the pixel size below finite; a zero or negative size yields a single pixel.
    size = std::max(size, 1);
    // Transparent pixels are white too, so filtering across an edge does not pull in a dark
    // fringe.
    ImageData image = ImageData::filled(size, size, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    // Width of one pixel in shape units, as the image spans 2 of them: 0.03125 at size 64.
    const float pixel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres and flips y, since row 0 is the top. At size 4 the first
            // pixel is sampled at (-0.75, 0.75).
            vec2 p(-1.0f + (static_cast<float>(x) + 0.5f) * pixel,
                   1.0f - (static_cast<float>(y) + 0.5f) * pixel);
            float alpha = 0.0f;
            for (const Part& part : parts) {
                // Antialiases with a ramp one pixel wide: 0.5 on the outline, 1 from half a pixel
                // inside, 0 from half a pixel outside.
                float cover = std::clamp(0.5f - part.sdf(p) / pixel, 0.0f, 1.0f);
                // Taking the maximum keeps overlapping parts from adding up along their shared
                // edges. A cut scales what is there: alpha 1 under a cover of 0.25 leaves 0.75.
                alpha = part.cut ? alpha * (1.0f - cover) : std::max(alpha, cover);
            }
            image.setPixel(x, y, glm::vec4(1.0f, 1.0f, 1.0f, alpha));
        }
    return image;
}

Drawing speaker() {
    // The box ends at x = -0.40 and the cone starts at -0.45, so they overlap and leave no seam.
    return {add(box({-0.55f, 0.0f}, {0.15f, 0.22f}, 0.03f)),
            add(polygon({{-0.45f, -0.22f}, {0.0f, -0.6f}, {0.0f, 0.6f}, {-0.45f, 0.22f}}))};
}

Drawing note() {
    // Each stem stands 0.18 right of its head's centre, within the head's radius of 0.2, so the
    // two join.
    return {add(circle({-0.32f, -0.45f}, 0.2f)), add(circle({0.4f, -0.3f}, 0.2f)),
            add(segment({-0.14f, -0.45f}, {-0.14f, 0.55f}, 0.06f)),
            add(segment({0.58f, -0.3f}, {0.58f, 0.7f}, 0.06f)),
            add(polygon({{-0.2f, 0.45f}, {0.64f, 0.6f}, {0.64f, 0.82f}, {-0.2f, 0.67f}}))};
}

// Crossed out: a gap cut along the slash keeps it readable over the picture.
Drawing slashed(Drawing d) {
    // The cut must come before the slash, or it would erase it. Half widths of 0.17 and 0.08 leave
    // a gap of 0.09 on each side.
    d.push_back(cut(segment({-0.8f, 0.8f}, {0.8f, -0.8f}, 0.17f)));
    d.push_back(add(segment({-0.8f, 0.8f}, {0.8f, -0.8f}, 0.08f)));
    return d;
}

Drawing with(Drawing d, std::initializer_list<Part> more) {
    // Elements of an initializer list are const, so the parts are copied here, not moved.
    d.insert(d.end(), more.begin(), more.end());
    return d;
}

Drawing gear() {
    Drawing d{add(circle({0.0f, 0.0f}, 0.55f))};
    for (int i = 0; i < 8; ++i) {
        float a = 45.0f * static_cast<float>(i);
        // Teeth start inside the disc so that they merge with it, and their round caps reach 0.72
        // + 0.14 = 0.86.
        d.push_back(add(segment(onCircle({}, 0.4f, a), onCircle({}, 0.72f, a), 0.14f)));
    }
    // At radius 0.22 the hole stays clear of the teeth, whose inner caps begin at 0.4 - 0.14 =
    // 0.26.
    d.push_back(cut(circle({0.0f, 0.0f}, 0.22f)));
    return d;
}

Drawing restart() {
    vec2 end = onCircle({}, 0.55f, 60.0f);
    vec2 radial = onCircle({}, 1.0f, 60.0f);
    vec2 along(radial.y, -radial.x); // clockwise at the arc's end
    // The arc leaves a 90 degree gap between 330 and 60, and the arrowhead at 60 points clockwise
    // into it.
    return {add(arc({}, 0.55f, 0.12f, 60.0f, 330.0f)),
            add(polygon({end + radial * 0.27f, end + along * 0.3f, end - radial * 0.27f}))};
}

Drawing lock() {
    // The legs continue the half ring at the same width and end at -0.05, below the body's top
    // edge at 0.02. The keyhole is cut last so that it goes through the body.
    return {add(arc({0.0f, 0.15f}, 0.32f, 0.1f, 0.0f, 180.0f)),
            add(segment({-0.32f, 0.15f}, {-0.32f, -0.05f}, 0.1f)),
            add(segment({0.32f, 0.15f}, {0.32f, -0.05f}, 0.1f)),
            add(box({0.0f, -0.38f}, {0.52f, 0.4f}, 0.08f)),
            cut(circle({0.0f, -0.3f}, 0.1f)),
            cut(box({0.0f, -0.48f}, {0.04f, 0.14f}))};
}

Drawing rocket() {
    // The flame starts at -0.42, below the hull's end at -0.35, so a thin gap separates them.
    return {add(polygon({{0.0f, 0.88f}, {0.24f, 0.45f}, {0.24f, -0.35f}, {-0.24f, -0.35f}, {-0.24f, 0.45f}})),
            add(polygon({{-0.24f, 0.0f}, {-0.52f, -0.48f}, {-0.24f, -0.35f}})),
            add(polygon({{0.24f, 0.0f}, {0.52f, -0.48f}, {0.24f, -0.35f}})),
            add(polygon({{-0.14f, -0.42f}, {0.0f, -0.85f}, {0.14f, -0.42f}})),
            cut(circle({0.0f, 0.25f}, 0.1f))};
}

Drawing bomb() {
    return {add(circle({-0.1f, -0.15f}, 0.58f)), add(segment({0.22f, 0.2f}, {0.38f, 0.38f}, 0.14f)),
            add(segment({0.38f, 0.38f}, {0.55f, 0.58f}, 0.04f)),
            add(polygon(starPoints({0.66f, 0.7f}, 0.28f, 0.1f, 6))), cut(circle({-0.3f, 0.05f}, 0.1f))};
}

Drawing laser() {
    return {add(circle({-0.6f, -0.6f}, 0.24f)), add(segment({-0.6f, -0.6f}, {0.55f, 0.55f}, 0.08f)),
            add(polygon(starPoints({0.6f, 0.6f}, 0.36f, 0.12f, 8)))};
}

Drawing clock() {
    return {add(ring({}, 0.72f, 0.08f)), add(segment({}, {0.0f, 0.45f}, 0.07f)),
            add(segment({}, {0.34f, 0.0f}, 0.07f)), add(circle({}, 0.1f))};
}

// A phone seen from the front, its screen cut out.
Drawing phone() {
    return {add(box({}, {0.3f, 0.62f}, 0.1f)), cut(box({0.0f, 0.04f}, {0.2f, 0.42f}, 0.03f))};
}

Drawing vibrating() {
    // A sweep across 0 degrees is given with a negative start, because arc expects `from` to be
    // less than `to`.
    return with(phone(),
                {add(arc({}, 0.6f, 0.06f, -35.0f, 35.0f)), add(arc({}, 0.6f, 0.06f, 145.0f, 215.0f)),
                 add(arc({}, 0.82f, 0.06f, -30.0f, 30.0f)), add(arc({}, 0.82f, 0.06f, 150.0f, 210.0f))});
}

const std::map<std::string_view, std::function<Drawing()>>& catalogue() {
    // Built once, on the first call. Keys view string literals, so they stay valid for the whole
    // run, and values are functions, so a drawing is only made when asked for.
    static const std::map<std::string_view, std::function<Drawing()>> icons = {
        {"pause",
         [] {
             return Drawing{add(box({-0.32f, 0.0f}, {0.15f, 0.6f}, 0.05f)),
                            add(box({0.32f, 0.0f}, {0.15f, 0.6f}, 0.05f))};
         }},
        {"play",
         [] {
             return Drawing{add(polygon({{-0.45f, -0.62f}, {0.65f, 0.0f}, {-0.45f, 0.62f}}))};
         }},
        {"next",
         [] {
             return Drawing{add(polygon({{-0.62f, -0.55f}, {0.18f, 0.0f}, {-0.62f, 0.55f}})),
                            add(box({0.42f, 0.0f}, {0.12f, 0.55f}, 0.03f))};
         }},
        {"back",
         [] {
             return Drawing{add(polygon({{-0.75f, 0.0f}, {-0.15f, 0.55f}, {-0.15f, -0.55f}})),
                            add(box({0.25f, 0.0f}, {0.5f, 0.16f}, 0.04f))};
         }},
        {"home",
         [] {
             // The door's cut reaches -0.79, just past the wall's bottom at -0.77, so the doorway
             // is open below.
             return Drawing{add(polygon({{-0.82f, 0.05f}, {0.0f, 0.78f}, {0.82f, 0.05f}})),
                            add(box({0.0f, -0.35f}, {0.52f, 0.42f})),
                            cut(box({0.0f, -0.52f}, {0.15f, 0.27f}))};
         }},
        {"restart", restart},
        {"settings", gear},
        {"lock", lock},
        {"music-on", note},
        {"music-off", [] { return slashed(note()); }},
        {"sound-on",
         [] {
             return with(speaker(), {add(arc({0.05f, 0.0f}, 0.35f, 0.06f, -45.0f, 45.0f)),
                                     add(arc({0.05f, 0.0f}, 0.62f, 0.06f, -45.0f, 45.0f))});
         }},
        {"sound-off",
         [] {
             return with(speaker(), {add(segment({0.25f, -0.3f}, {0.75f, 0.3f}, 0.07f)),
                                     add(segment({0.25f, 0.3f}, {0.75f, -0.3f}, 0.07f))});
         }},
        {"slowmo", clock},
        {"info",
         [] {
             return Drawing{add(circle({0.0f, 0.52f}, 0.14f)),
                            add(box({0.0f, -0.18f}, {0.12f, 0.46f}, 0.04f))};
         }},
        {"share",
         [] {
             return Drawing{add(circle({0.5f, 0.5f}, 0.2f)), add(circle({-0.5f, 0.0f}, 0.2f)),
                            add(circle({0.5f, -0.5f}, 0.2f)),
                            add(segment({-0.5f, 0.0f}, {0.5f, 0.5f}, 0.07f)),
                            add(segment({-0.5f, 0.0f}, {0.5f, -0.5f}, 0.07f))};
         }},
        {"trophy",
         [] {
             return Drawing{add(polygon({{-0.45f, 0.7f}, {0.45f, 0.7f}, {0.3f, 0.05f}, {-0.3f, 0.05f}})),
                            add(circle({0.0f, 0.1f}, 0.3f)),
                            add(arc({-0.45f, 0.4f}, 0.2f, 0.06f, 90.0f, 270.0f)),
                            add(arc({0.45f, 0.4f}, 0.2f, 0.06f, -90.0f, 90.0f)),
                            add(box({0.0f, -0.35f}, {0.08f, 0.2f})),
                            add(box({0.0f, -0.62f}, {0.35f, 0.09f}, 0.03f))};
         }},
        {"grid",
         [] {
             return Drawing{add(box({-0.32f, 0.32f}, {0.24f, 0.24f}, 0.06f)),
                            add(box({0.32f, 0.32f}, {0.24f, 0.24f}, 0.06f)),
                            add(box({-0.32f, -0.32f}, {0.24f, 0.24f}, 0.06f)),
                            add(box({0.32f, -0.32f}, {0.24f, 0.24f}, 0.06f))};
         }},
        {"vibration-on", vibrating},
        {"vibration-off", [] { return slashed(phone()); }},
        {"previous",
         [] {
             return Drawing{add(box({-0.55f, 0.0f}, {0.1f, 0.55f}, 0.03f)),
                            add(polygon({{0.62f, -0.55f}, {-0.3f, 0.0f}, {0.62f, 0.55f}}))};
         }},
        {"laser", laser},
        {"bomb", bomb},
        {"rocket", rocket},
        {"star",
         [] {
             return Drawing{add(polygon(starPoints({0.0f, -0.05f}, 0.92f, 0.38f, 5)))};
         }},
        {"close",
         [] {
             return Drawing{add(segment({-0.55f, -0.55f}, {0.55f, 0.55f}, 0.12f)),
                            add(segment({-0.55f, 0.55f}, {0.55f, -0.55f}, 0.12f))};
         }},
        {"check",
         [] {
             return Drawing{add(segment({-0.6f, 0.0f}, {-0.15f, -0.45f}, 0.11f)),
                            add(segment({-0.15f, -0.45f}, {0.65f, 0.5f}, 0.11f))};
         }},
        {"menu",
         [] {
             return Drawing{add(box({0.0f, 0.45f}, {0.65f, 0.1f}, 0.05f)), add(box({}, {0.65f, 0.1f}, 0.05f)),
                            add(box({0.0f, -0.45f}, {0.65f, 0.1f}, 0.05f))};
         }},
        {"video",
         [] {
             return Drawing{add(box({}, {0.8f, 0.55f}, 0.12f)),
                            cut(polygon({{-0.22f, -0.3f}, {0.35f, 0.0f}, {-0.22f, 0.3f}}))};
         }},
        {"coin",
         [] {
             // The rim line and centre mark are cuts, so they show whatever lies behind the icon.
             return Drawing{add(circle({}, 0.8f)), cut(ring({}, 0.58f, 0.05f)),
                            cut(box({}, {0.08f, 0.3f}, 0.03f))};
         }},
    };
    return icons;
}

} // namespace

bool isKnownIcon(std::string_view name) {
    return catalogue().contains(name);
}

std::vector<std::string_view> iconNames() {
    std::vector<std::string_view> names;
    // The map is ordered by key, so the names come out sorted.
    for (const auto& [name, draw] : catalogue())
        names.push_back(name);
    return names;
}

ImageData makeIcon(std::string_view name, int size) {
    auto it = catalogue().find(name);
    // An unknown name gives a default-constructed image, not a blank one of the requested size.
    if (it == catalogue().end()) return {};
    return rasterize(size, it->second());
}

ImageData makeRing(int size, float thickness) {
    // Thickness is a share of the radius, and the outer edge stays at 0.98 whatever its value. At
    // 0.2 the band runs from 0.78 to 0.98; at 1 it closes over the centre into a disc.
    float half = std::clamp(thickness, 0.01f, 1.0f) * 0.5f;
    return rasterize(size, {add(ring({}, 1.0f - half - 0.02f, half))});
}

ImageData makeDisc(int size) {
    // The 0.02 margin leaves room for the soft edge, which at size 100 extends 0.01 past the
    // outline.
    return rasterize(size, {add(circle({}, 0.98f))});
}

ImageData makeStar(int size, int points, float inner) {
    // `inner` is a radius in shape units, not a fraction of the outer 0.98. Fewer than three
    // points would enclose no proper star, so three is the minimum.
    return rasterize(
        size, {add(polygon(starPoints({}, 0.98f, std::clamp(inner, 0.05f, 1.0f), std::max(points, 3))))});
}

} // namespace engine
