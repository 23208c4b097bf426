#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/camera_math.h"
#include "engine/render/font.h"
#include "engine/render/image_data.h"
#include "engine/render/mesh_data.h"
#include "engine/render/render_types.h"

namespace engine {

// A light that shines from a point in all directions, fading to nothing at its range.
struct PointLight {
    glm::vec3 position{0.0f};
    glm::vec3 color{1.0f}; // colour times intensity
    float range = 5.0f;

    bool operator==(const PointLight&) const = default;
};

// Draws one frame at a time on the current OpenGL ES 3 context. Draw calls only record; endFrame sorts
// and batches them: the sky first (behind everything, so it needs no depth test), opaque meshes
// (instanced per mesh and texture, the nearest batch first and the nearest first within each),
// transparent meshes back to front, beams and particles in call order, then the interface in call
// order. Meshes out of view are left out, and a batch is drawn in stretches that share the point
// lights able to reach them. Destroy it before the window whose context it was created on.
class RenderDevice {
  public:
    static std::unique_ptr<RenderDevice> create(std::string& error);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    MeshId createMesh(const MeshData& mesh);
    void destroyMesh(MeshId mesh);
    TextureId createTexture(const ImageData& image, bool repeat, bool mipmaps);
    bool updateTexture(TextureId texture, const ImageData& image); // same size as created
    void destroyTexture(TextureId texture);
    FontId addFont(std::shared_ptr<const Font> font);
    const Font* font(FontId font) const;

    void beginFrame(glm::ivec2 viewport, glm::vec4 clearColor);
    void setCamera(const CameraParams& camera);
    void setLight(glm::vec3 directionToLight, glm::vec3 color, glm::vec3 ambient);
    // The point lights of the next draws (at most kMaxPointLights; further ones are dropped).
    static constexpr int kMaxPointLights = 4;
    void setPointLights(std::span<const PointLight> lights);
    void drawSky(TextureId texture, float rotationDegrees, glm::vec4 tint);
    void drawMesh(MeshId mesh, const Material& material, const glm::mat4& model);
    void drawLine(std::span<const glm::vec3> points, float width, glm::vec4 colorStart, glm::vec4 colorEnd);
    // A null texture draws soft round dots.
    void drawParticles(std::span<const Particle> particles, TextureId texture, bool additive);
    void drawRect(const ScreenQuad& rect);
    // pos is the bottom-left corner of the box; a zero box aligns the text around pos without wrapping.
    void drawText(FontId font, std::string_view utf8, glm::vec2 pos, float pixelSize, glm::vec4 color,
                  TextAlign align = TextAlign::BottomLeft, glm::vec2 boxSize = glm::vec2(0.0f));
    // True when what was recorded since beginFrame would draw the same pixels as the last frame drawn
    // (same draws, no mesh or texture made or changed since): the caller may keep that frame instead.
    bool sameAsLastFrame() const;
    void endFrame();
    FrameStats stats() const; // of the last finished frame

    // Reads the finished frame (call after endFrame, before the window swaps) into a PNG file.
    bool screenshot(const std::string& pngPath, std::string& error);

  private:
    struct Impl;
    explicit RenderDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
