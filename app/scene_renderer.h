#pragma once

#include "engine/render/render_device.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
struct Sprite;
struct UiDraw;
class World;
} // namespace engine

namespace crater {

// Draws what the world's scenes hold through the render device: the active camera's view of the sky,
// meshes, beams and particles, then the interface. Procedural meshes, textures and sprites are made
// once and kept.
class SceneRenderer {
  public:
    explicit SceneRenderer(engine::RenderDevice& device);

    // Draws the frame. With keepUnchanged, a frame that would look exactly like the last one drawn is
    // not drawn again: false comes back and the window keeps showing the last one.
    bool draw(engine::World& world, glm::ivec2 viewport, bool keepUnchanged = false);
    void toggleStats() { showStats_ = !showStats_; }
    void setFrameTime(double seconds) { frameTime_ = seconds; }

  private:
    engine::MeshId mesh(const std::string& spec);
    engine::TextureId texture(const std::string& spec);
    engine::TextureId sprite(const engine::Sprite& sprite);
    void drawWorld(engine::World& world);
    void drawInterface(engine::World& world);
    void drawNineSlice(const engine::UiDraw& draw, engine::TextureId texture);
    void drawStats(engine::World& world, glm::ivec2 viewport);

    engine::RenderDevice& device_;
    engine::FontId regular_ = 0;
    engine::FontId bold_ = 0;
    std::map<std::string, engine::MeshId> meshes_;
    std::map<std::string, engine::TextureId> textures_;
    std::map<std::string, engine::TextureId> sprites_;
    std::vector<engine::Particle> particles_; // reused every frame
    bool showStats_ = false;
    double frameTime_ = 0;
};

} // namespace crater
