/*
 * Draws a world and its interface through a RenderDevice, building each mesh and texture from its
 * text description when first needed and keeping the device id in a map from then on. A frame
 * uploads at most one texture made in advance, draws the 3D part if there is an active camera,
 * then the interface and the optional stats over it. Texture pixels can be made ahead by a worker,
 * which meets the drawing code in the state behind prepared_; its mutex guards the queue, the spec
 * in work and the finished images. The device and the id maps are left to the drawing side.
 */
#include "app/scene_renderer.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_drawing.h"
#include "engine/render/mesh_description.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/mesh_view.h"
#include "engine/render/particle_effect.h"
#include "engine/render/planet_surface.h"
#include "engine/render/procedural_images.h"
#include "engine/render/sky.h"
#include "engine/ui/ui_system.h"

#include <algorithm>

#include <charconv>
#include <cstdio>
#include <system_error>

namespace crater {
namespace {

// Cuts at each colon and keeps empty parts, so a::b gives a, an empty string and b. There is at
// least one part even for an empty string, which is why makeTexture may read p[0] unchecked.
std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        auto colon = s.find(':', start);
        // At the last part colon is npos, and the oversized count makes substr take the rest of
        // the string.
        parts.push_back(s.substr(start, colon - start));
        if (colon == std::string::npos) return parts;
        start = colon + 1;
    }
}

// A part that is missing or does not start with a number leaves the fallback in place, since
// from_chars does not write on a failed match. In makeTexture, stars:12 yields 12, while stars and
// stars:x both yield 7.
int number(const std::vector<std::string>& parts, std::size_t i, int fallback) {
    int v = fallback;
    if (i < parts.size()) std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), v);
    return v;
}

// A description that names no mesh is drawn as a box, with a line saying why.
engine::MeshData makeMesh(const std::string& spec) {
    std::string error;
    if (auto mesh = engine::meshFromDescription(spec, error)) return std::move(*mesh);
    engine::Log::warning("Mesh '" + spec + "' is drawn as a box: " + error);
    return engine::makeBox(glm::vec3(1.0f));
}

// Runs on the worker as well as on the drawing side, so it must stay free of renderer state. An
// unknown kind gives nullopt, which texture turns into a warning.
std::optional<engine::ImageData> makeTexture(const std::string& spec) {
    auto p = split(spec);
    const std::string& kind = p[0];
    if (kind == "planet") {
        engine::PlanetStyle style = engine::PlanetStyle::Earth;
        if (p.size() > 1) engine::parsePlanetStyle(p[1], style);
        return engine::makePlanetSurface(style, static_cast<std::uint32_t>(number(p, 2, 1)), 1024);
    }
    if (kind == "stars") return engine::makeStarfield(static_cast<std::uint32_t>(number(p, 1, 7)), 1024);
    if (kind == "crater") return engine::makeCraterDecal(128);
    if (kind == "dot") return engine::makeSoftDot(64);
    if (kind == "wall") return engine::makeWallPanels(static_cast<std::uint32_t>(number(p, 1, 3)), 256);
    if (kind == "floor") return engine::makeFloorTiles(static_cast<std::uint32_t>(number(p, 1, 5)), 256);
    return std::nullopt;
}

engine::Material toMaterial(const engine::RenderMaterial& m, engine::TextureId texture) {
    engine::Material out;
    out.color = m.color;
    out.texture = texture;
    out.emission = m.emission;
    out.unlit = m.unlit;
    // A colour that is visibly see-through makes the material transparent even when its flag is
    // off: an alpha of 0.5 does, an alpha of 1 does not.
    out.transparent = m.transparent || m.color.a < 0.999f;
    return out;
}

// Keeps the point lights that reach nearest the camera, as many as the device takes.
void keepNearestLights(std::vector<engine::PointLight>& lights, engine::World& world) {
    auto* camera = engine::Camera::primary(world);
    if (!camera || lights.size() <= static_cast<std::size_t>(engine::RenderDevice::kMaxPointLights)) return;
    glm::vec3 eye = camera->object().position();
    // Measures to the edge of the light's range, not to its centre, and is negative when the eye
    // is inside it. A light 10 away with range 8 scores 2 and so comes before one 5 away with
    // range 1, which scores 4.
    auto reach = [&](const engine::PointLight& l) { return glm::distance(l.position, eye) - l.range; };
    std::sort(lights.begin(), lights.end(),
              [&](const auto& a, const auto& b) { return reach(a) < reach(b); });
    lights.resize(engine::RenderDevice::kMaxPointLights);
}

} // namespace

SceneRenderer::SceneRenderer(engine::RenderDevice& device) : device_(device) {
    std::string error;
    if (auto font = engine::Font::load(engine::Font::kRegularPath, error))
        regular_ = device_.addFont(std::move(font));
    else
        engine::Log::error("No interface font: " + error);
    if (auto font = engine::Font::load(engine::Font::kBoldPath, error))
        bold_ = device_.addFont(std::move(font));
    // A missing bold font is not reported; bold text is then drawn with the regular one.
    if (!bold_) bold_ = regular_;
}

SceneRenderer::~SceneRenderer() = default;

// The work captures the prepared_ handle and find but not this, so it reaches nothing else of the
// renderer. find itself runs on the worker, before the lock is taken, so a slow search does not
// hold up drawing.
void SceneRenderer::prepareTextures(std::function<std::vector<std::string>()> find) {
    auto prepared = prepared_;
    auto work = [prepared, find = std::move(find)](const std::atomic<bool>& cancel) {
        std::vector<std::string> specs = find();
        std::unique_lock lock(prepared->mutex);
        // Skips what the drawing side has already claimed and what is already made, so a repeated
        // call does not make those again.
        for (auto& spec : specs)
            if (!prepared->taken.count(spec) && !prepared->made.count(spec)) prepared->queue.push_back(spec);
        // cancel is looked at between textures only: one that has been started is finished first.
        while (!cancel && !prepared->queue.empty()) {
            std::string spec = prepared->queue.front();
            prepared->queue.pop_front();
            // Set before the lock is released. In between, the spec is in neither queue nor made,
            // and working is the only sign that tells takePrepared to wait instead of making it a
            // second time.
            prepared->working = spec;
            lock.unlock();
            auto image = makeTexture(spec);
            lock.lock();
            // The image is stored and working cleared under one lock, so a waiter that wakes finds
            // the result in made. An unknown spec is stored too, as an empty optional.
            prepared->made[spec] = std::move(image);
            prepared->working.clear();
            prepared->finished.notify_all();
        }
    };
    try {
        workers_.start(std::move(work));
    } catch (const std::system_error& e) {
        // Not fatal: takePrepared makes whatever it does not find ready.
        engine::Log::warning(std::string("Textures are made at their first draw: ") + e.what());
    }
}

// One still waiting its turn is made here rather than behind the others; one being made is waited for.
std::optional<engine::ImageData> SceneRenderer::takePrepared(const std::string& spec) {
    std::unique_lock lock(prepared_->mutex);
    // Claimed before anything else, so that a worker that lists its specs later does not queue
    // this one.
    prepared_->taken.insert(spec);
    auto& queue = prepared_->queue;
    if (auto queued = std::find(queue.begin(), queue.end(), spec); queued != queue.end()) queue.erase(queued);
    // Passes at once unless the worker is on this very spec; another texture in work is not waited
    // for.
    prepared_->finished.wait(lock, [&] { return prepared_->working != spec; });
    auto made = prepared_->made.find(spec);
    if (made == prepared_->made.end()) {
        // Neither queued any longer nor made, so it is made here, with the lock released to let
        // the worker go on with the others.
        lock.unlock();
        return makeTexture(spec);
    }
    return std::move(prepared_->made.extract(made).mapped());
}

engine::MeshId SceneRenderer::mesh(const std::string& spec) {
    auto it = meshes_.find(spec);
    if (it != meshes_.end()) return it->second;
    // makeMesh falls back on a box, so a bad description is cached as well and its warning appears
    // once, not at each draw.
    return meshes_[spec] = device_.createMesh(makeMesh(spec));
}

engine::TextureId SceneRenderer::texture(const std::string& spec) {
    if (spec.empty()) return 0;
    auto it = textures_.find(spec);
    if (it != textures_.end()) return it->second;
    auto image = takePrepared(spec);
    engine::TextureId id = image ? device_.createTexture(*image, true, true) : 0;
    if (!image) engine::Log::warning("Unknown texture '" + spec + "'");
    // An unknown texture is remembered as 0, the id also used for no texture, so it is neither
    // tried nor reported again.
    return textures_[spec] = id;
}

engine::TextureId SceneRenderer::sprite(const engine::Sprite& s) {
    // Keyed by id alone: two sprites must not share one, and an image changed later under the same
    // id is not uploaded again.
    auto it = sprites_.find(s.id);
    if (it != sprites_.end()) return it->second;
    return sprites_[s.id] = device_.createTexture(s.image(), false, false);
}

void SceneRenderer::drawWorld(engine::World& world) {
    std::vector<engine::PointLight>& points = pointLights_;
    points.clear();
    bool lit = false;
    world.forEachComponent<engine::Light>([&](engine::Light& light) {
        if (!light.enabled()) return;
        if (light.isPoint()) {
            points.push_back(
                {light.object().position(), glm::vec3(light.color) * light.intensity, light.range});
        } else if (!lit) {
            // The first enabled light that is not a point light sets the direction, colour and
            // ambient; later ones are ignored. The forward vector is negated, so the device
            // receives the direction towards the light.
            lit = true;
            device_.setLight(-light.object().forward(), glm::vec3(light.color) * light.intensity,
                             glm::vec3(light.ambient));
        }
    });
    keepNearestLights(points, world);
    device_.setPointLights(points);
    if (auto* sky = engine::Sky::current(world))
        device_.drawSky(texture(sky->material.texture), sky->material.getFloat("_Rotation"),
                        sky->material.color);
    world.forEachComponent<engine::MeshView>([this](engine::MeshView& r) {
        if (r.enabled())
            device_.drawMesh(mesh(r.mesh), toMaterial(r.material, texture(r.material.texture)),
                             r.object().localToWorld());
    });
    world.forEachComponent<engine::LineDrawing>([this](engine::LineDrawing& l) {
        // A line needs two points to have a segment.
        if (l.enabled() && l.pointCount() >= 2)
            device_.drawLine(l.positions, l.width, l.colorFrom, l.endColor);
    });
    world.forEachComponent<engine::ParticleEffect>([this](engine::ParticleEffect& ps) {
        if (!ps.enabled() || ps.particles().empty()) return;
        particles_.clear();
        for (const auto& p : ps.particles()) {
            // The share of its life a particle has used, which blends its colour: age 1 of
            // lifetime 4 gives 0.25, a quarter of the way to endColor. The lower bound on lifetime
            // avoids a division by zero.
            float t = std::clamp(p.age / std::max(p.lifetime, 1e-3f), 0.0f, 1.0f);
            particles_.push_back({p.position, p.size, glm::mix(ps.colorFrom, ps.endColor, t), 0.0f});
        }
        device_.drawParticles(particles_, texture(ps.texture), ps.additive);
    });
}

// Rounded panels keep their corners: the sprite's border is drawn unstretched, the middle stretches.
void SceneRenderer::drawNineSlice(const engine::UiDraw& d, engine::TextureId texture) {
    const auto& image = d.sprite->image();
    float b = static_cast<float>(d.sprite->border());
    glm::vec2 size = d.box.max - d.box.min;
    // Corners shrink when the box is too small for two of them. With a border of 12 and a box of
    // 100 by 16, c is min(12, 50, 8) = 8, so the top and bottom corners just meet.
    float c = std::min({b, size.x * 0.5f, size.y * 0.5f});
    // Texture coordinates keep the full border even when c has shrunk, so a corner is scaled down
    // rather than cut off: 12 pixels of a 48 pixel wide image give 0.25.
    float ub = b / static_cast<float>(std::max(image.width, 1));
    float vb = b / static_cast<float>(std::max(image.height, 1));
    const float xs[4] = {d.box.min.x, d.box.min.x + c, d.box.max.x - c, d.box.max.x};
    const float ys[4] = {d.box.min.y, d.box.min.y + c, d.box.max.y - c, d.box.max.y};
    const float us[4] = {0.0f, ub, 1.0f - ub, 1.0f};
    const float vs[4] = {0.0f, vb, 1.0f - vb, 1.0f};
    // Supplies what the nine pieces have in common; the loop replaces only the rectangle and the
    // texture coordinates.
    engine::ScreenQuad r = engine::toScreenQuad(d, texture);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r.min = {xs[i], ys[j]};
            r.max = {xs[i + 1], ys[j + 1]};
            r.uv = {us[i], vs[j], us[i + 1], vs[j + 1]};
            // Drops pieces without area. In the 100 by 16 case the middle row has no height, which
            // leaves six pieces.
            if (r.max.x > r.min.x && r.max.y > r.min.y) device_.drawRect(r);
        }
}

void SceneRenderer::drawInterface(engine::World& world) {
    auto* ui = world.system<engine::UiSystem>();
    if (!ui) return;
    ui->collectDraws(uiDraws_);
    for (const engine::UiDraw& d : uiDraws_) {
        if (d.kind == engine::UiDraw::Kind::Image) {
            engine::TextureId texture = d.sprite ? sprite(*d.sprite) : 0;
            // Slicing lays its pieces out along the axes and covers the whole box, so a rotated or
            // partly filled image is drawn as a single quad instead.
            bool sliced = d.sprite && d.sprite->border() > 0 && d.fill == engine::FillMode::None &&
                          d.rotationDegrees == 0.0f;
            if (sliced)
                drawNineSlice(d, texture);
            else
                device_.drawRect(engine::toScreenQuad(d, texture));
            continue;
        }
        device_.drawText(d.bold ? bold_ : regular_, d.text, d.box.min, d.fontPixels, d.color, d.align,
                         d.box.max - d.box.min);
    }
    // Its texts are views of the interface's strings: none is kept past the frame. The room stays.
    uiDraws_.clear();
}

void SceneRenderer::drawStats(engine::World& world, glm::ivec2 viewport) {
    // Read before the panel and its text are submitted below.
    auto stats = device_.stats();
    char line[160];
    std::snprintf(line, sizeof line, "%.2f ms  %d draw calls  %d triangles  %zu objects", frameTime_ * 1000.0,
                  stats.drawCalls, stats.triangles, world.objectCount());
    // Screen y grows upwards, so this is near the top: at a height of 720 the text sits at 686 and
    // its panel spans 680 to 714.
    glm::vec2 at(12.0f, static_cast<float>(viewport.y) - 34.0f);
    device_.drawRect({at - glm::vec2(6.0f), at + glm::vec2(430.0f, 28.0f), glm::vec4(0, 0, 0, 0.6f)});
    device_.drawText(regular_, line, at, 18.0f, glm::vec4(0.6f, 1.0f, 0.6f, 1.0f));
}

// One made texture a frame goes to the device ahead of its first draw, so that draw costs nothing.
void SceneRenderer::uploadPrepared() {
    std::unique_lock lock(prepared_->mutex);
    auto& made = prepared_->made;
    if (made.empty()) return;
    auto node = made.extract(made.begin());
    // An unknown one is left to its first draw, which says so.
    if (!node.mapped()) return;
    // Marked while still locked, so a worker that lists its specs later does not queue a texture
    // that is already on its way to the device.
    prepared_->taken.insert(node.key());
    // The upload needs no shared state, and holding the lock through it would stall the worker.
    lock.unlock();
    textures_[node.key()] = device_.createTexture(*node.mapped(), true, true);
}

// Builds the frame back to front: sky and world, then interface, then stats. False means that
// keepUnchanged was asked for and the frame matched the last one, in which case endFrame has not
// been called.
bool SceneRenderer::draw(engine::World& world, glm::ivec2 viewport, bool keepUnchanged) {
    uploadPrepared();
    engine::Camera* camera = engine::Camera::active(world);
    // Without an active camera the frame is cleared to a fixed dark colour and the interface is
    // still drawn.
    device_.beginFrame(viewport, camera ? camera->clearColor : glm::vec4(0.02f, 0.02f, 0.06f, 1.0f));
    if (camera) {
        engine::CameraParams params = camera->params();
        // The viewport being drawn replaces the screen size in the camera's own parameters.
        params.screenSize = glm::vec2(viewport);
        device_.setCamera(params);
        drawWorld(world);
    }
    drawInterface(world);
    if (showStats_) drawStats(world, viewport);
    // Asked only after everything has been submitted, since the comparison needs the complete
    // frame.
    if (keepUnchanged && device_.sameAsLastFrame()) return false;
    device_.endFrame();
    return true;
}

} // namespace crater
