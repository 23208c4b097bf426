#pragma once

#include "engine/core/worker_threads.h"
#include "engine/render/render_device.h"
#include "engine/ui/ui_draw.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class World;
} // namespace engine

namespace crater {

// Draws what the world's scenes hold through the render device: the active camera's view of the sky,
// meshes, beams and particles, then the interface. Procedural meshes, textures and sprites are made
// once and kept; textures asked for ahead are made on a worker thread and uploaded one a frame, so
// their first draw finds them ready.
class SceneRenderer {
  public:
    explicit SceneRenderer(engine::RenderDevice& device);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Starts making the textures that these find (a list of texture descriptions), one after another
    // on a worker thread. A texture drawn before its turn is made at its first draw.
    void prepareTextures(std::function<std::vector<std::string>()> find);

    // Draws the frame. With keepUnchanged, a frame that would look exactly like the last one drawn is
    // not drawn again: false comes back and the window keeps showing the last one.
    bool draw(engine::World& world, glm::ivec2 viewport, bool keepUnchanged = false);
    void toggleStats() { showStats_ = !showStats_; }
    void setFrameTime(double seconds) { frameTime_ = seconds; }

  private:
    // Textures made off the main thread, handed over at their first draw.
    struct Prepared {
        std::mutex mutex;
        std::condition_variable finished;
        std::deque<std::string> queue;
        std::string working;
        std::set<std::string> taken; // drawn already: not to be made again
        std::map<std::string, std::optional<engine::ImageData>> made;
    };
    std::optional<engine::ImageData> takePrepared(const std::string& spec);
    void uploadPrepared();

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
    // Reused every frame.
    std::vector<engine::Particle> particles_;
    std::vector<engine::PointLight> pointLights_;
    std::vector<engine::UiDraw> uiDraws_;
    bool showStats_ = false;
    double frameTime_ = 0;
    std::shared_ptr<Prepared> prepared_ = std::make_shared<Prepared>();
    engine::WorkerThreads workers_; // last: joined before the rest goes
};

} // namespace crater
