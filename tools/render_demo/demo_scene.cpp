/*
 * Builds and draws a fixed showcase scene: a planet under fire from a ship, with a moon, a rocket,
 * particles and a game-like HUD. build must succeed first, as it creates the fonts, meshes,
 * textures, craters and particles that the drawing methods use through member handles. draw then
 * runs each frame: it sets the camera and the positions of ship, rocket and moon for the screen's
 * shape, and calls drawWorld, drawEffects and drawHud in that order. Random content uses fixed
 * seeds, and motion depends only on the time passed in.
 */
#include "tools/render_demo/demo_scene.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/mesh_shapes.h"
#include "engine/render/noise.h"
#include "engine/render/planet_surface.h"
#include "engine/render/procedural_images.h"

namespace engine {

namespace {

constexpr float kPlanetRadius = 2.0f;
// Unit direction from the planet's centre to the point under fire. Craters, sparks, smoke, the
// beam's end and the ship's aim all derive from it, so changing it moves them together.
const glm::vec3 kHitDirection = glm::normalize(glm::vec3(0.55f, 0.45f, 0.7f));

// Scales, then turns the local +Z axis onto the normal, then moves to the position. The normal
// must have unit length for the quaternion to be a plain rotation.
glm::mat4 facing(glm::vec3 position, glm::vec3 normal, float scale) {
    const glm::quat turn = glm::quat(glm::vec3(0, 0, 1), normal);
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(turn) *
           glm::scale(glm::mat4(1.0f), glm::vec3(scale));
}

std::vector<Particle> burst(std::uint32_t seed, int count, glm::vec3 centre, float spread, glm::vec4 a,
                            glm::vec4 b) {
    Random random(seed);
    std::vector<Particle> out;
    for (int i = 0; i < count; ++i) {
        // The exponent crowds particles towards the centre: a draw of 0.25 gives 0.125 of the
        // spread.
        const float distance = std::pow(random.uniform(), 1.5f) * spread;
        const float t = random.uniform();
        // Values in braces are evaluated left to right, so the draws have a fixed order. Adding or
        // moving one changes the whole cloud for the same seed.
        out.push_back({centre + random.onSphere() * distance, random.uniform(0.05f, 0.22f), glm::mix(a, b, t),
                       random.uniform(0.0f, 360.0f)});
    }
    return out;
}

} // namespace

bool DemoScene::build(RenderDevice& device, std::string& error) {
    auto regular = Font::load(Font::kRegularPath, error);
    auto bold = Font::load(Font::kBoldPath, error);
    // Checked before anything is created on the device, so a missing font leaves no resources
    // behind.
    if (!regular || !bold) return false;
    regular_ = device.addFont(std::move(regular));
    bold_ = device.addFont(std::move(bold));
    planet_ = device.createMesh(makeSphere(5, kPlanetRadius));
    // A shell of radius 2.08 around the planet's 2.0.
    atmosphere_ = device.createMesh(makeSphere(4, kPlanetRadius * 1.04f));
    moonMesh_ = device.createMesh(makeSphere(3, 0.35f));
    decal_ = device.createMesh(makeQuad());
    shipMesh_ = device.createMesh(makeShip());
    rocket_ = device.createMesh(makeRocket());
    ring_ = device.createMesh(makeRing(0.55f, 0.62f, 48));
    surface_ = device.createTexture(makePlanetSurface(style_, 7, 1024), true, true);
    moonSurface_ = device.createTexture(makePlanetSurface(PlanetStyle::Rocky, 3, 256), true, true);
    sky_ = device.createTexture(makeStarfield(11, 2048), true, false);
    crater_ = device.createTexture(makeCraterDecal(128), false, true);
    panel_ = device.createTexture(makeRoundedRect(128, 128, 28), false, true);
    bar_ = device.createTexture(makeRoundedRect(512, 32, 15), false, true);
    dot_ = device.createTexture(makeSoftDot(64), false, true);
    Random random(5);
    for (int i = 0; i < 40; ++i) {
        // Scatters the normals around the hit point. With unit offsets, the factor 0.9 keeps the
        // sum away from zero, which could not be normalized, and keeps the craters within about 64
        // degrees of the hit.
        glm::vec3 normal = glm::normalize(kHitDirection + random.onSphere() * 0.9f);
        // The factor 1.003 lifts each decal to 2.006 from the centre, just clear of the surface,
        // so the two do not fight for the same depth.
        craters_.push_back(
            {facing(normal * kPlanetRadius * 1.003f, normal, random.uniform(0.1f, 0.32f)), random.uniform()});
    }
    const glm::vec3 hit = kHitDirection * kPlanetRadius;
    sparks_ = burst(1, 200, hit, 0.45f, {1.0f, 0.9f, 0.4f, 1.0f}, {1.0f, 0.35f, 0.1f, 0.8f});
    smoke_ = burst(2, 200, hit + kHitDirection * 0.3f, 0.7f, {0.35f, 0.3f, 0.3f, 0.35f},
                   {0.15f, 0.12f, 0.12f, 0.2f});
    // Smoke puffs end up between 0.125 and 0.55 in size, larger than the sparks, which keep the
    // range 0.05 to 0.22.
    for (Particle& p : smoke_)
        p.size *= 2.5f;
    return true;
}

// Reads ship_, rocketAt_ and moon_, which draw sets earlier in the same frame.
void DemoScene::drawWorld(RenderDevice& device, float time) {
    // A full turn takes about 126 units of time. Only the planet mesh gets this rotation; the
    // craters keep the matrices made in build, so they stay under the beam while the surface
    // turns.
    const glm::mat4 spin = glm::rotate(glm::mat4(1.0f), time * 0.05f + 2.2f, glm::vec3(0, 1, 0));
    device.drawSky(sky_, time * 2.0f, glm::vec4(1.0f));
    device.drawMesh(planet_, Material{glm::vec4(1.0f), surface_, glm::vec3(0.0f), false, false}, spin);
    device.drawMesh(atmosphere_, Material{{0.35f, 0.6f, 1.0f, 0.12f}, 0, {0.05f, 0.1f, 0.25f}, false, true},
                    glm::mat4(1));
    for (const Crater& c : craters_)
        device.drawMesh(decal_,
                        Material{glm::vec4(glm::vec3(0.8f + c.tint * 0.2f), 1.0f),
                                 crater_,
                                 {0.12f * c.tint, 0.03f, 0},
                                 false,
                                 true},
                        c.model);
    const glm::vec3 moon = moon_;
    device.drawMesh(moonMesh_, Material{glm::vec4(1.0f), moonSurface_, glm::vec3(0.0f), false, false},
                    glm::translate(glm::mat4(1.0f), moon));
    // quatLookAt points the model's -Z axis along the direction, which must have unit length and
    // not be parallel to the up vector.
    const glm::quat aim =
        glm::quatLookAt(glm::normalize(kHitDirection * kPlanetRadius - ship_), glm::vec3(0, 1, 0));
    const glm::mat4 shipModel = glm::translate(glm::mat4(1.0f), ship_) * glm::mat4_cast(aim) *
                                glm::scale(glm::mat4(1.0f), glm::vec3(0.7f));
    device.drawMesh(shipMesh_, Material{glm::vec4(1.0f), 0, glm::vec3(0.0f), false, false}, shipModel);
    const glm::vec3 rocketAt = rocketAt_;
    // The planet's centre is the origin, so the negated position points the rocket at it.
    const glm::quat rocketAim = glm::quatLookAt(glm::normalize(-rocketAt), glm::vec3(0, 1, 0));
    device.drawMesh(rocket_, Material{glm::vec4(1.0f), 0, glm::vec3(0.0f), false, false},
                    glm::translate(glm::mat4(1.0f), rocketAt) * glm::mat4_cast(rocketAim));
    device.drawMesh(ring_, Material{{0.9f, 0.8f, 0.6f, 0.6f}, 0, glm::vec3(0.0f), false, true},
                    facing(moon, glm::normalize(glm::vec3(0.2f, 1.0f, 0.5f)), 1.0f));
}

void DemoScene::drawEffects(RenderDevice& device, float time) {
    const glm::vec3 hit = kHitDirection * kPlanetRadius;
    // The beam starts half a unit ahead of the ship's position, towards the target.
    const glm::vec3 muzzle = ship_ + glm::normalize(hit - ship_) * 0.5f;
    std::vector<glm::vec3> beam;
    // Nine points, both ends included, give eight equal segments.
    for (int i = 0; i <= 8; ++i)
        beam.push_back(glm::mix(muzzle, hit, static_cast<float>(i) / 8.0f));
    // Swings between 0.7 and 1.0, so the wide outer beam varies from 0.196 to 0.28 while the
    // narrow core below keeps its width.
    const float pulse = 0.85f + 0.15f * std::sin(time * 30.0f);
    device.drawLine(beam, 0.28f * pulse, {1.0f, 0.2f, 0.5f, 0.2f}, {1.0f, 0.4f, 0.2f, 0.75f});
    device.drawLine(beam, 0.08f, {1.0f, 0.9f, 0.95f, 1.0f}, {1.0f, 1.0f, 0.8f, 1.0f});
    device.drawParticles(smoke_, dot_, false);
    device.drawParticles(sparks_, dot_, true);
    const Particle glow[] = {{hit + kHitDirection * 0.1f, 1.4f, {1.0f, 0.5f, 0.2f, 0.9f}, 0.0f},
                             {glm::vec3(0.0f), kPlanetRadius * 2.6f, {0.3f, 0.55f, 1.0f, 0.35f}, 0.0f}};
    device.drawParticles(glow, dot_, true);
}

// Layers are drawn back to front: a pale border 3 units larger on each side, the coloured panel,
// the cooldown shade, then the label so that the shade does not cover it. A cooldown of zero draws
// no shade.
void DemoScene::drawButton(RenderDevice& device, glm::vec2 centre, float scale, glm::vec4 color,
                           const char* label, float cooldown) {
    const glm::vec2 half = glm::vec2(62.0f) * scale;
    device.drawRect({centre - half - 3.0f * scale, centre + half + 3.0f * scale, {1, 1, 1, 0.25f}, panel_});
    device.drawRect({centre - half, centre + half, color, panel_});
    if (cooldown > 0.0f)
        device.drawRect({centre - half,
                         centre + half,
                         {0, 0, 0, 0.45f},
                         panel_,
                         {0, 0, 1, 1},
                         FillMode::Radial,
                         cooldown});
    device.drawText(bold_, label, centre - half, 22.0f * scale, {1, 1, 1, 1}, TextAlign::Center, half * 2.0f);
}

void DemoScene::drawHud(RenderDevice& device, glm::vec2 size, float time) {
    // Sizes are written for a shorter side of 720 pixels: at 1920 by 1080 the factor is 1.5. The y
    // axis points up, so offsets from the top edge are subtracted.
    const float s = std::min(size.x, size.y) / 720.0f;
    const float top = size.y - 24.0f * s;
    const glm::vec4 white(1.0f), shadow(0, 0, 0, 0.5f);
    device.drawRect({{16 * s, top - 96 * s}, {380 * s, top}, {0.05f, 0.08f, 0.2f, 0.6f}, panel_});
    device.drawText(bold_, "SCORE  12,480", {34 * s, top - 46 * s}, 34 * s, {1.0f, 0.85f, 0.3f, 1.0f});
    device.drawText(regular_, "Level 3 · Lava Belt", {36 * s, top - 82 * s}, 22 * s,
                    {0.8f, 0.9f, 1.0f, 1.0f});
    // Planet integrity: an image filled to half.
    const bool portrait = size.y > size.x;
    // At 720 wide the bar spans x 140 to 580 and would cover the score panel, which spans 16 to
    // 380, so portrait places it below that panel's lower edge.
    const float barTop = portrait ? top - 130 * s : top - 12 * s;
    const glm::vec2 barMin(size.x * 0.5f - 220 * s, barTop - 28 * s), barMax(size.x * 0.5f + 220 * s, barTop);
    device.drawRect({barMin - 4.0f * s, barMax + 4.0f * s, {0.0f, 0.0f, 0.0f, 0.55f}, bar_});
    device.drawRect(
        {barMin, barMax, {1.0f, 0.3f, 0.25f, 1.0f}, bar_, {0, 0, 1, 1}, FillMode::Horizontal, 0.5f});
    device.drawText(bold_, "PLANET 50%", barMin, 18 * s, white, TextAlign::Center, barMax - barMin);
    // Pause button.
    const glm::vec2 pause(size.x - 56 * s, top - 32 * s);
    device.drawRect({pause - 32.0f * s, pause + 32.0f * s, {1, 1, 1, 0.2f}, panel_});
    device.drawRect({pause + glm::vec2(-14, -16) * s, pause + glm::vec2(-4, 16) * s, white});
    device.drawRect({pause + glm::vec2(4, -16) * s, pause + glm::vec2(14, 16) * s, white});
    // Weapon buttons along the bottom.
    const float y = 96 * s;
    // Centres are 150 apart and each button is 130 wide with its border, which leaves gaps of 20.
    drawButton(device, {size.x - 96 * s, y}, s, {0.9f, 0.2f, 0.45f, 0.95f}, "LASER", 0.0f);
    drawButton(device, {size.x - 246 * s, y}, s, {0.95f, 0.55f, 0.1f, 0.95f}, "BOMB", 0.35f);
    drawButton(device, {size.x - 396 * s, y}, s, {0.2f, 0.6f, 1.0f, 0.95f}, "ROCKET", 0.7f);
    // Time scale slider.
    const float trackY = portrait ? 200 * s : 60 * s;
    // In portrait the slider sits higher because the buttons reach under it: at 720 wide the
    // leftmost one starts at x 259, and the track runs to 336. Button tops are at 161, below the
    // track at 200.
    const glm::vec2 trackMin(36 * s, trackY), trackMax(336 * s, trackY + 12 * s);
    const float value = 0.65f + 0.05f * std::sin(time);
    device.drawText(regular_, "Slow motion", {36 * s, trackY + 26 * s}, 20 * s, {0.8f, 0.9f, 1.0f, 1.0f});
    device.drawRect({trackMin, trackMax, {1, 1, 1, 0.25f}, bar_});
    device.drawRect(
        {trackMin, trackMax, {0.3f, 0.9f, 1.0f, 1.0f}, bar_, {0, 0, 1, 1}, FillMode::Horizontal, value});
    // Uses the same value as the fill, so the knob sits at its end: 0.65 puts it at x 231 when the
    // scale is 1.
    const glm::vec2 knob(glm::mix(trackMin.x, trackMax.x, value), (trackMin.y + trackMax.y) * 0.5f);
    device.drawRect({knob - 18.0f * s, knob + 18.0f * s, shadow, dot_});
    device.drawRect({knob - 13.0f * s, knob + 13.0f * s, white, panel_});
    // Combo banner.
    device.drawText(bold_, "COMBO x4!", {size.x * 0.5f + 2 * s, size.y * 0.68f - 2 * s}, 48 * s, shadow,
                    TextAlign::Center);
    // Drawn over the dark copy, which lies 2 units right and down, so that copy reads as a shadow.
    device.drawText(bold_, "COMBO x4!", {size.x * 0.5f, size.y * 0.68f}, 48 * s, {1.0f, 0.95f, 0.5f, 1.0f},
                    TextAlign::Center);
    device.drawText(regular_, "Tap the planet to fire", {size.x * 0.5f, (portrait ? 260 : 150) * s}, 22 * s,
                    {1, 1, 1, 0.8f}, TextAlign::Center);
}

void DemoScene::draw(RenderDevice& device, glm::ivec2 size, float time) {
    const glm::vec2 screen(size);
    CameraParams camera;
    camera.screenSize = screen;
    camera.fovYDegrees = 60.0f;
    // Half-angle tangent for the shorter side, so the planet also fits across a portrait screen.
    // Both screen dimensions must be above zero.
    const float tanHalf =
        std::tan(glm::radians(camera.fovYDegrees) * 0.5f) * std::min(screen.x, screen.y) / screen.y;
    // Makes the planet's radius about 0.62 of the shorter half-extent: the distance is about 5.6
    // in landscape and 9.9 at 720 by 1280.
    const float distance = kPlanetRadius / (0.62f * tanHalf);
    const glm::vec3 eye = glm::normalize(glm::vec3(0.35f, 0.25f, 1.0f)) * distance;
    camera.position = eye;
    camera.rotation = glm::quatLookAt(glm::normalize(-eye), glm::vec3(0, 1, 0));
    // Portrait screens are narrow: bring the props in above and below the planet.
    const bool portrait = screen.y > screen.x;
    // Must be set before drawWorld and drawEffects, which both place the ship from it.
    ship_ = portrait ? glm::vec3(1.7f, 3.1f, 0.8f) : glm::vec3(3.3f, 1.2f, 0.2f);
    rocketAt_ = portrait ? glm::vec3(-2.1f, -2.5f, 1.5f) : glm::vec3(-2.6f, -1.2f, 2.0f);
    moon_ = portrait ? glm::vec3(-3.2f, 3.4f, -3.0f) : glm::vec3(-4.2f, 1.8f, -3.0f);
    device.beginFrame(size, {0.0f, 0.0f, 0.02f, 1.0f});
    device.setCamera(camera);
    device.setLight(glm::normalize(glm::vec3(1.0f, 0.5f, 0.25f)), {1.0f, 0.96f, 0.9f}, {0.08f, 0.09f, 0.14f});
    // The HUD comes last so that it lies over the scene and its effects.
    drawWorld(device, time);
    drawEffects(device, time);
    drawHud(device, screen, time);
    device.endFrame();
}

} // namespace engine
