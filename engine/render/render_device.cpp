#include "engine/render/render_device.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/gl_program.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/procedural_images.h"
#include "engine/render/shader_sources.h"
#include "engine/render/sprite_geometry.h"

namespace engine {

namespace {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color;
};

struct Instance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec3 emission;

    bool operator==(const Instance&) const = default;
};

struct GpuMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    glm::vec3 low{0.0f}, high{0.0f}; // its vertices' bounds
};

struct GpuTexture {
    GLuint id = 0;
    int width = 0, height = 0;
    bool mipmaps = false;
    bool white = false; // every texel opaque white: sampling it changes nothing
};

struct MeshDraw {
    MeshId mesh;
    TextureId texture;
    bool unlit;
    bool transparent;
    float depth;
    Instance instance;
    std::uint32_t call; // its place among the frame's draws: equal keys keep that order
    // Found as the frame is drawn: whether it can show, and which point lights can reach it (bits).
    bool inView = true;
    std::uint8_t lights = 0;

    auto key() const { return std::tuple(unlit, mesh, texture); }
    // Within a batch the nearest go first too, so the depth test spares the pixels they hide.
    auto opaqueOrder() const { return std::tuple(unlit, mesh, texture, depth); }
    bool operator==(const MeshDraw&) const = default;
};

struct SpriteBatch {
    GLint first;
    GLsizei count;
    TextureId texture;
    bool additive;

    bool operator==(const SpriteBatch&) const = default;
};

// Everything a frame's pixels follow from, besides the meshes' and textures' contents.
struct FrameRecord {
    glm::ivec2 viewport{0};
    glm::vec4 clearColor{0.0f};
    glm::mat4 view{1.0f}, projection{1.0f};
    glm::vec3 eye{0.0f}, lightDirection{0.0f}, lightColor{0.0f}, ambient{0.0f};
    bool skyEnabled = false;
    TextureId skyTexture = 0;
    float skyRotationDegrees = 0.0f;
    glm::vec4 skyTint{1.0f};
    std::vector<PointLight> pointLights;
    std::vector<MeshDraw> meshDraws;
    std::vector<ColorVertex> effectVertices, uiVertices;
    std::vector<SpriteBatch> effectBatches, uiBatches;

    bool operator==(const FrameRecord&) const = default;
};

void* offsetPointer(std::size_t offset) {
    return reinterpret_cast<void*>(offset);
}

void vertexAttribute(GLuint index, GLint size, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, offsetPointer(offset));
}

void instanceAttribute(GLuint index, GLint size, std::size_t offset) {
    vertexAttribute(index, size, sizeof(Instance), offset);
    glVertexAttribDivisor(index, 1);
}

std::vector<MeshVertex> interleave(const MeshData& mesh) {
    std::vector<MeshVertex> out(mesh.positions.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i].position = mesh.positions[i];
        out[i].normal = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        out[i].uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        out[i].color = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
    }
    return out;
}

// GL wants the bottom row first; our images start at the top.
std::vector<std::uint8_t> flippedRows(const ImageData& image) {
    const auto row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> out(image.rgba.size());
    for (int y = 0; y < image.height; ++y)
        std::memcpy(out.data() + static_cast<std::size_t>(image.height - 1 - y) * row,
                    image.rgba.data() + static_cast<std::size_t>(y) * row, row);
    return out;
}

bool allWhite(const ImageData& image) {
    return std::all_of(image.rgba.begin(), image.rgba.end(), [](std::uint8_t v) { return v == 255; });
}

// A sprite this faint leaves an 8-bit framebuffer as it was.
constexpr float kInvisibleAlpha = 0.5f / 255.0f;

ImageData beamProfile() {
    ImageData image = ImageData::filled(4, 32, glm::vec4(1.0f));
    for (int y = 0; y < image.height; ++y) {
        const float across = (static_cast<float>(y) + 0.5f) / static_cast<float>(image.height) * 2.0f - 1.0f;
        const float alpha = std::exp(-across * across * 4.0f) * (1.0f - across * across);
        for (int x = 0; x < image.width; ++x)
            image.setPixel(x, y, glm::vec4(1.0f, 1.0f, 1.0f, alpha));
    }
    return image;
}

GLuint makeSpriteVao(GLuint& buffer) {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &buffer);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    vertexAttribute(0, 3, sizeof(ColorVertex), offsetof(ColorVertex, position));
    vertexAttribute(1, 2, sizeof(ColorVertex), offsetof(ColorVertex, uv));
    vertexAttribute(2, 4, sizeof(ColorVertex), offsetof(ColorVertex, color));
    glBindVertexArray(0);
    return vao;
}

// A box of local space in world space: the box around the transformed corners.
void worldBounds(const glm::mat4& model, glm::vec3 low, glm::vec3 high, glm::vec3& worldLow,
                 glm::vec3& worldHigh) {
    const glm::vec3 centre = glm::vec3(model * glm::vec4((low + high) * 0.5f, 1.0f));
    const glm::vec3 half = (high - low) * 0.5f;
    glm::vec3 extent(0.0f);
    for (int column = 0; column < 3; ++column)
        extent += glm::abs(glm::vec3(model[column])) * half[column];
    worldLow = centre - extent;
    worldHigh = centre + extent;
}

// Room for rounding: what lies this little past a plane or a light's range is still counted in.
float slack(float size) {
    return 1e-3f * (1.0f + std::abs(size));
}

// The six planes of the view volume, pointing inwards, from the view-projection matrix.
std::array<glm::vec4, 6> viewPlanes(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    std::array<glm::vec4, 6> planes{t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                    t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (glm::vec4& plane : planes) {
        const float length = glm::length(glm::vec3(plane));
        if (length > 0.0f) plane /= length;
    }
    return planes;
}

// False only when the box lies wholly outside one of the planes: then none of its pixels can show.
// A broken transform compares false everywhere and is drawn.
bool mayShow(std::span<const glm::vec4> planes, glm::vec3 low, glm::vec3 high) {
    for (const glm::vec4& plane : planes) {
        const glm::vec3 farthest = glm::mix(low, high, glm::step(glm::vec3(0.0f), glm::vec3(plane)));
        if (glm::dot(glm::vec3(plane), farthest) + plane.w < -slack(plane.w)) return false;
    }
    return true;
}

// The planes the sky is clipped by: its depth is always the far one, so only the sides of the view and
// the eye's plane (nothing behind it) bound what can show.
std::array<glm::vec4, 5> skyPlanes(const glm::mat4& m) {
    const std::array<glm::vec4, 6> view = viewPlanes(m);
    const glm::mat4 t = glm::transpose(m);
    glm::vec4 front = t[3];
    if (const float length = glm::length(glm::vec3(front)); length > 0.0f) front /= length;
    return {view[0], view[1], view[2], view[3], front};
}

// A point light lights nothing at or past its range, so only lights nearer a box than that reach it.
bool reaches(glm::vec3 position, float range, glm::vec3 low, glm::vec3 high) {
    const float distance = glm::length(glm::max(glm::max(low - position, position - high), glm::vec3(0.0f)));
    return !(distance > range + slack(range));
}

struct DrawRun {
    std::size_t first;
    std::size_t count;
    float nearest;
};

// Runs of draws that share a key (draws sorted by key, or by depth when transparent). Opaque runs go
// nearest first, so the depth test spares the pixels they hide behind them; a run is as near as its
// nearest draw in view, as one behind the camera hides nothing.
void findRuns(const std::vector<MeshDraw>& draws, bool transparent, std::vector<DrawRun>& runs) {
    runs.clear();
    constexpr float kNothingInView = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < draws.size(); ++i) {
        if (i == 0 || draws[i].key() != draws[i - 1].key()) runs.push_back({i, 0, kNothingInView});
        ++runs.back().count;
        if (draws[i].inView) runs.back().nearest = std::min(runs.back().nearest, draws[i].depth);
    }
    if (!transparent)
        std::sort(runs.begin(), runs.end(), [](const DrawRun& a, const DrawRun& b) {
            return a.nearest < b.nearest || (a.nearest == b.nearest && a.first < b.first);
        });
}

void addBatch(std::vector<SpriteBatch>& batches, std::size_t first, std::size_t end, TextureId texture,
              bool additive) {
    if (end <= first) return;
    const auto count = static_cast<GLsizei>(end - first);
    if (!batches.empty()) {
        SpriteBatch& last = batches.back();
        const bool touching = static_cast<std::size_t>(last.first + last.count) == first;
        if (touching && last.texture == texture && last.additive == additive) {
            last.count += count;
            return;
        }
    }
    batches.push_back({static_cast<GLint>(first), count, texture, additive});
}

} // namespace

// The lit mesh shader and its uniforms; built with or without the texture lookup.
struct MeshProgram {
    GlProgram program;
    GLint viewProjection = -1, lightDirection = -1, lightColor = -1, ambient = -1, eye = -1, unlit = -1,
          texture = -1;
    GLint pointPosition = -1, pointColor = -1;
    int lightsUploaded = -1; // the bits of the frame's point lights it has now; -1: none yet

    bool build(const char* defines, std::string& error) {
        if (!program.build(shaders::kMeshVertex, shaders::kMeshFragment, error, defines)) return false;
        viewProjection = program.uniform("uViewProjection");
        lightDirection = program.uniform("uLightDirection");
        lightColor = program.uniform("uLightColor");
        ambient = program.uniform("uAmbient");
        pointPosition = program.uniform("uPointPosition");
        pointColor = program.uniform("uPointColor");
        eye = program.uniform("uEye");
        unlit = program.uniform("uUnlit");
        texture = program.uniform("uTexture");
        return true;
    }
};

// The sky's shader and its uniforms; built with or without the tint.
struct SkyProgram {
    GlProgram program;
    GLint viewProjection = -1, tint = -1, texture = -1;

    bool build(const char* defines, std::string& error) {
        if (!program.build(shaders::kSkyVertex, shaders::kSkyFragment, error, defines)) return false;
        viewProjection = program.uniform("uViewProjection");
        tint = program.uniform("uTint");
        texture = program.uniform("uTexture");
        return true;
    }
};

struct RenderDevice::Impl {
    // Meshes on a plain white texture use the program without the lookup: the same pixels for less.
    // One of each for every number of point lights a draw can have: their loops have a fixed length,
    // so the shader reads the lights straight instead of per pixel.
    std::array<MeshProgram, kMaxPointLights + 1> texturedMesh, plainMesh;
    // A white tint leaves the sky's texels as they are: the untinted program draws the same pixels for less.
    SkyProgram tintedSky, plainSky;
    GlProgram colorProgram, solidProgram;
    GLint colorMatrix = -1, colorTexture = -1, solidMatrix = -1;
    GLuint instanceBuffer = 0, effectVao = 0, effectBuffer = 0, uiVao = 0, uiBuffer = 0;
    // The sky only ever reads its texture's full-size level: without mipmaps in the sampler a software
    // rasteriser reads it on its cheaper path, to the same pixels.
    GLuint skySampler = 0;
    MeshId skyMesh = 0;
    // The sky's triangles in runs of neighbours with their bounds: only the runs that can show are
    // drawn, in the mesh's order, from an index buffer filled each frame.
    struct SkyPatch {
        std::uint32_t first, count;
        glm::vec3 low, high;
    };
    std::vector<std::uint32_t> skyIndices, skyShown;
    std::vector<SkyPatch> skyPatches;
    GLuint skyIndexBuffer = 0;

    std::vector<GpuMesh> meshes{GpuMesh{}};
    std::vector<GpuTexture> textures{GpuTexture{}};
    std::vector<std::shared_ptr<const Font>> fonts{nullptr};
    std::vector<TextureId> fontTextures{0};
    TextureId white = 0, beam = 0, dot = 0;
    std::unordered_set<std::uint64_t> warned;
    // Per texture and blend state: how many light counts' mesh programs have met it.
    std::unordered_map<std::uint64_t, std::size_t> warmed;

    glm::ivec2 viewport{1, 1};
    glm::vec4 clearColor{0.0f};
    CameraParams camera;
    glm::mat4 view{1.0f}, projection{1.0f};
    glm::vec3 lightDirection = glm::normalize(glm::vec3(0.5f, 0.8f, 0.4f));
    glm::vec3 lightColor{1.0f}, ambient{0.15f};
    std::vector<PointLight> pointLights;
    bool skyEnabled = false;
    TextureId skyTextureId = 0;
    float skyRotationDegrees = 0.0f;
    glm::vec4 skyTintColor{1.0f};
    std::vector<MeshDraw> meshDraws;
    std::vector<ColorVertex> effectVertices, uiVertices;
    std::vector<SpriteBatch> effectBatches, uiBatches;
    std::vector<MeshDraw> sortedDraws; // of one pass
    std::vector<Instance> instances;
    std::vector<DrawRun> runs;
    std::vector<GlyphQuad> glyphs; // of one text draw
    // The last frame drawn, and whether a mesh or texture changed since.
    FrameRecord shown;
    bool contentChanged = true;
    FrameStats current, finished;

    ~Impl();
    bool init(std::string& error);
    void warnOnce(std::uint64_t key, const std::string& text);
    GLuint glTexture(TextureId id, TextureId fallback) const;
    bool whiteTexture(TextureId id) const;
    bool meshAlive(MeshId id) const { return id > 0 && id < meshes.size() && meshes[id].vao != 0; }
    void makeSky(const MeshData& sphere);
    void renderSky();
    void setMeshUniforms(MeshProgram& mesh);
    void uploadPointLights(MeshProgram& mesh, std::uint8_t lights);
    void prepareMeshDraw(MeshDraw& draw, const std::array<glm::vec4, 6>& planes) const;
    void renderMeshes(bool transparent);
    void renderRun(std::span<const MeshDraw> run);
    void renderInstances(const MeshDraw& first);
    void warmLightCounts(const MeshDraw& first, const GpuMesh& mesh, GLuint texture);
    void renderSprites(GLuint vao, GLuint buffer, const std::vector<ColorVertex>& vertices,
                       const std::vector<SpriteBatch>& batches, const glm::mat4& matrix);
    void recordInto(FrameRecord& record) const;
};

namespace {

// The copy keeps room for as much as the frame being recorded has room for, so a list that grows a
// little from frame to frame does not make the copy allocate each time.
template <class T> void copyKeepingRoom(std::vector<T>& to, const std::vector<T>& from) {
    to.reserve(from.capacity());
    to = from;
}

} // namespace

void RenderDevice::Impl::recordInto(FrameRecord& r) const {
    r.viewport = viewport;
    r.clearColor = clearColor;
    r.view = view;
    r.projection = projection;
    r.eye = camera.position;
    r.lightDirection = lightDirection;
    r.lightColor = lightColor;
    r.ambient = ambient;
    r.skyEnabled = skyEnabled;
    r.skyTexture = skyTextureId;
    r.skyRotationDegrees = skyRotationDegrees;
    r.skyTint = skyTintColor;
    copyKeepingRoom(r.pointLights, pointLights);
    copyKeepingRoom(r.meshDraws, meshDraws);
    copyKeepingRoom(r.effectVertices, effectVertices);
    copyKeepingRoom(r.uiVertices, uiVertices);
    copyKeepingRoom(r.effectBatches, effectBatches);
    copyKeepingRoom(r.uiBatches, uiBatches);
}

RenderDevice::Impl::~Impl() {
    for (const GpuMesh& mesh : meshes) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
    }
    for (const GpuTexture& texture : textures)
        glDeleteTextures(1, &texture.id);
    const GLuint buffers[] = {instanceBuffer, effectBuffer, uiBuffer, skyIndexBuffer};
    const GLuint arrays[] = {effectVao, uiVao};
    glDeleteBuffers(4, buffers);
    glDeleteVertexArrays(2, arrays);
    glDeleteSamplers(1, &skySampler);
}

bool RenderDevice::Impl::init(std::string& error) {
    for (int lights = 0; lights <= kMaxPointLights; ++lights) {
        const std::string count = "#define POINT_LIGHTS " + std::to_string(lights) + "\n";
        if (!texturedMesh[lights].build((count + "#define TEXTURED\n").c_str(), error)) return false;
        if (!plainMesh[lights].build(count.c_str(), error)) return false;
    }
    if (!tintedSky.build("#define TINTED\n", error) || !plainSky.build("", error)) return false;
    if (!colorProgram.build(shaders::kColorVertex, shaders::kColorFragment, error)) return false;
    if (!solidProgram.build(shaders::kColorVertex, shaders::kSolidFragment, error)) return false;
    colorMatrix = colorProgram.uniform("uMatrix");
    colorTexture = colorProgram.uniform("uTexture");
    solidMatrix = solidProgram.uniform("uMatrix");
    glGenBuffers(1, &instanceBuffer);
    glGenSamplers(1, &skySampler);
    glSamplerParameteri(skySampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(skySampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(skySampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(skySampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    effectVao = makeSpriteVao(effectBuffer);
    uiVao = makeSpriteVao(uiBuffer);
    return true;
}

void RenderDevice::Impl::warnOnce(std::uint64_t key, const std::string& text) {
    if (warned.insert(key).second) Log::warning(text);
}

GLuint RenderDevice::Impl::glTexture(TextureId id, TextureId fallback) const {
    if (id > 0 && id < textures.size() && textures[id].id != 0) return textures[id].id;
    return textures[fallback].id;
}

bool RenderDevice::Impl::whiteTexture(TextureId id) const {
    if (id > 0 && id < textures.size() && textures[id].id != 0) return textures[id].white;
    return true; // drawn with the white fallback
}

// Neighbouring triangles follow each other in the sphere's indices, so runs of them make compact patches.
void RenderDevice::Impl::makeSky(const MeshData& sphere) {
    constexpr std::uint32_t kPatchTriangles = 16;
    if (!meshAlive(skyMesh)) return;
    skyIndices = sphere.indices;
    // Room for every patch from the start: a frame that sees more of the sky allocates nothing.
    skyShown.reserve(skyIndices.size());
    for (std::uint32_t first = 0; first < skyIndices.size(); first += kPatchTriangles * 3) {
        const auto count = std::min<std::uint32_t>(kPatchTriangles * 3,
                                                   static_cast<std::uint32_t>(skyIndices.size()) - first);
        SkyPatch patch{first, count, sphere.positions[skyIndices[first]],
                       sphere.positions[skyIndices[first]]};
        for (std::uint32_t i = first; i < first + count; ++i) {
            patch.low = glm::min(patch.low, sphere.positions[skyIndices[i]]);
            patch.high = glm::max(patch.high, sphere.positions[skyIndices[i]]);
        }
        skyPatches.push_back(patch);
    }
    glGenBuffers(1, &skyIndexBuffer);
    glBindVertexArray(meshes[skyMesh].vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIndexBuffer);
    glBindVertexArray(0);
}

// Drawn first, over the whole screen, without the depth test and writing no depth: the opaque meshes
// then cover it where they pass their own test, which leaves the same pixels as testing the sky against
// them afterwards. In open space they cover little of the screen, so the test would cost more per pixel
// than the pixels it spares. Its patches wholly outside the view would be clipped away: they are left
// out before the driver shades their corners.
void RenderDevice::Impl::renderSky() {
    if (!skyEnabled || !meshAlive(skyMesh)) return;
    const glm::mat4 rotationOnly = glm::mat4(glm::mat3(view));
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(skyRotationDegrees), glm::vec3(0, 1, 0));
    const glm::mat4 matrix = projection * rotationOnly * turn;
    const std::array<glm::vec4, 5> planes = skyPlanes(matrix);
    skyShown.clear();
    for (const SkyPatch& patch : skyPatches)
        if (mayShow(planes, patch.low, patch.high))
            skyShown.insert(skyShown.end(), skyIndices.begin() + patch.first,
                            skyIndices.begin() + patch.first + patch.count);
    if (skyShown.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    const SkyProgram& sky = skyTintColor == glm::vec4(1.0f) ? plainSky : tintedSky;
    sky.program.use();
    glUniformMatrix4fv(sky.viewProjection, 1, GL_FALSE, glm::value_ptr(matrix));
    glUniform4fv(sky.tint, 1, glm::value_ptr(skyTintColor));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, glTexture(skyTextureId, white));
    glBindSampler(0, skySampler);
    glUniform1i(sky.texture, 0);
    glBindVertexArray(meshes[skyMesh].vao);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(skyShown.size() * sizeof(std::uint32_t)),
                 skyShown.data(), GL_STREAM_DRAW);
    const auto count = static_cast<GLsizei>(skyShown.size());
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    glBindSampler(0, 0);
    // The sky is most of the frame's pixels. Sent on its own, a software rasteriser fills it for about a
    // sixth less work in all than amid the meshes, though its next draw waits until the sky is filled.
    glFlush();
    ++current.drawCalls;
    current.triangles += count / 3;
}

// A run's draws that can show, in its order, as one instanced draw per stretch of equal lights.
void RenderDevice::Impl::renderRun(std::span<const MeshDraw> run) {
    instances.clear();
    const MeshDraw* first = nullptr;
    for (const MeshDraw& draw : run) {
        if (!draw.inView) continue;
        if (first && draw.lights != first->lights) {
            renderInstances(*first);
            instances.clear();
        }
        if (instances.empty()) first = &draw;
        instances.push_back(draw.instance);
    }
    if (!instances.empty()) renderInstances(*first);
}

// The driver builds a program's pixel code for each state it first meets the program in, and a
// draw's number of lights changes as the view moves. So the first draw in a texture and blend state
// shows that state to the program of every light count the frame's lights allow, with a draw that
// covers no pixel: the building happens as the level starts, not in the middle of play.
void RenderDevice::Impl::warmLightCounts(const MeshDraw& first, const GpuMesh& mesh, GLuint texture) {
    const std::uint64_t key = (std::uint64_t{texture} << 1) | (first.transparent ? 1u : 0u);
    std::size_t& met = warmed[key];
    const std::size_t counts = pointLights.size() + 1;
    if (met >= counts) return;
    // Every vertex lands on one point: triangles without area draw nothing.
    Instance point{glm::mat4(0.0f), glm::vec4(0.0f), glm::vec3(0.0f)};
    point.model[3][3] = 1.0f;
    glBufferData(GL_ARRAY_BUFFER, sizeof(Instance), &point, GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_2D, texture);
    auto& programs = whiteTexture(first.texture) ? plainMesh : texturedMesh;
    for (; met < counts; ++met) {
        programs[met].program.use();
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, 1);
    }
}

void RenderDevice::Impl::renderInstances(const MeshDraw& first) {
    const GpuMesh& mesh = meshes[first.mesh];
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    warmLightCounts(first, mesh, glTexture(first.texture, white));
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                 instances.data(), GL_STREAM_DRAW);
    const int lights = std::popcount(first.lights);
    MeshProgram& program = (whiteTexture(first.texture) ? plainMesh : texturedMesh)[lights];
    program.program.use();
    glUniform1f(program.unlit, first.unlit ? 1.0f : 0.0f);
    uploadPointLights(program, first.lights);
    glBindTexture(GL_TEXTURE_2D, glTexture(first.texture, white));
    const auto count = static_cast<GLsizei>(instances.size());
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++current.drawCalls;
    current.instances += count;
    current.triangles += mesh.indexCount / 3 * count;
    current.pointLights += std::popcount(first.lights);
}

void RenderDevice::Impl::prepareMeshDraw(MeshDraw& draw, const std::array<glm::vec4, 6>& planes) const {
    const GpuMesh& mesh = meshes[draw.mesh];
    glm::vec3 low, high;
    worldBounds(draw.instance.model, mesh.low, mesh.high, low, high);
    draw.inView = mayShow(planes, low, high);
    draw.lights = 0;
    for (std::size_t i = 0; i < pointLights.size(); ++i)
        if (reaches(pointLights[i].position, std::max(pointLights[i].range, 1e-3f), low, high))
            draw.lights |= static_cast<std::uint8_t>(1u << i);
}

// Sorted with the call order breaking ties, as a stable sort would, without its scratch buffer.
void RenderDevice::Impl::renderMeshes(bool transparent) {
    std::vector<MeshDraw>& draws = sortedDraws;
    draws.clear();
    const std::array<glm::vec4, 6> planes = viewPlanes(projection * view);
    for (const MeshDraw& draw : meshDraws)
        if (draw.transparent == transparent && meshAlive(draw.mesh)) {
            draws.push_back(draw);
            prepareMeshDraw(draws.back(), planes);
        }
    if (draws.empty()) return;
    if (transparent)
        std::sort(draws.begin(), draws.end(), [](const MeshDraw& a, const MeshDraw& b) {
            return a.depth > b.depth || (a.depth == b.depth && a.call < b.call);
        });
    else
        std::sort(draws.begin(), draws.end(), [](const MeshDraw& a, const MeshDraw& b) {
            return std::tuple(a.opaqueOrder(), a.call) < std::tuple(b.opaqueOrder(), b.call);
        });
    glEnable(GL_DEPTH_TEST);
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    glEnable(GL_CULL_FACE);
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else
        glDisable(GL_BLEND);
    for (int lights = 0; lights <= kMaxPointLights; ++lights) {
        setMeshUniforms(plainMesh[lights]);
        setMeshUniforms(texturedMesh[lights]);
    }
    glActiveTexture(GL_TEXTURE0);
    findRuns(draws, transparent, runs);
    for (const DrawRun& run : runs)
        renderRun(std::span<const MeshDraw>(draws).subspan(run.first, run.count));
    glDisable(GL_CULL_FACE);
}

void RenderDevice::Impl::renderSprites(GLuint vao, GLuint buffer, const std::vector<ColorVertex>& vertices,
                                       const std::vector<SpriteBatch>& batches, const glm::mat4& matrix) {
    if (batches.empty()) return;
    solidProgram.use();
    glUniformMatrix4fv(solidMatrix, 1, GL_FALSE, glm::value_ptr(matrix));
    colorProgram.use();
    glUniformMatrix4fv(colorMatrix, 1, GL_FALSE, glm::value_ptr(matrix));
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(colorTexture, 0);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ColorVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    for (const SpriteBatch& batch : batches) {
        if (batch.additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        if (whiteTexture(batch.texture)) {
            solidProgram.use();
        } else {
            colorProgram.use();
            glBindTexture(GL_TEXTURE_2D, glTexture(batch.texture, white));
        }
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
        ++current.drawCalls;
        current.triangles += batch.count / 3;
    }
}

RenderDevice::RenderDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RenderDevice::~RenderDevice() = default;

std::unique_ptr<RenderDevice> RenderDevice::create(std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (!impl->init(error)) return nullptr;
    auto device = std::unique_ptr<RenderDevice>(new RenderDevice(std::move(impl)));
    device->impl_->white = device->createTexture(ImageData::filled(1, 1, glm::vec4(1.0f)), false, false);
    device->impl_->beam = device->createTexture(beamProfile(), false, false);
    device->impl_->dot = device->createTexture(makeSoftDot(64), false, true);
    const MeshData sky = makeSphere(5);
    device->impl_->skyMesh = device->createMesh(sky);
    device->impl_->makeSky(sky);
    return device;
}

MeshId RenderDevice::createMesh(const MeshData& data) {
    impl_->contentChanged = true;
    if (data.positions.empty() || data.indices.empty()) {
        Log::warning("mesh has no triangles");
        return 0;
    }
    const auto vertexCount = static_cast<std::uint32_t>(data.positions.size());
    if (std::any_of(data.indices.begin(), data.indices.end(),
                    [&](std::uint32_t i) { return i >= vertexCount; })) {
        Log::warning("mesh has indices past its vertices");
        return 0;
    }
    const std::vector<MeshVertex> vertices = interleave(data);
    GpuMesh mesh;
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vertices);
    glGenBuffers(1, &mesh.indices);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    vertexAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    vertexAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    vertexAttribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    vertexAttribute(3, 4, sizeof(MeshVertex), offsetof(MeshVertex, color));
    glBindBuffer(GL_ARRAY_BUFFER, impl_->instanceBuffer);
    for (GLuint column = 0; column < 4; ++column)
        instanceAttribute(4 + column, 4, offsetof(Instance, model) + column * sizeof(glm::vec4));
    instanceAttribute(8, 4, offsetof(Instance, color));
    instanceAttribute(9, 3, offsetof(Instance, emission));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    mesh.low = mesh.high = data.positions.front();
    for (const glm::vec3& p : data.positions) {
        mesh.low = glm::min(mesh.low, p);
        mesh.high = glm::max(mesh.high, p);
    }
    impl_->meshes.push_back(mesh);
    return static_cast<MeshId>(impl_->meshes.size() - 1);
}

void RenderDevice::destroyMesh(MeshId id) {
    impl_->contentChanged = true;
    if (!impl_->meshAlive(id)) return;
    GpuMesh& mesh = impl_->meshes[id];
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
    mesh = GpuMesh{};
}

TextureId RenderDevice::createTexture(const ImageData& image, bool repeat, bool mipmaps) {
    impl_->contentChanged = true;
    if (!image.valid()) {
        Log::warning("texture image is empty or malformed");
        return 0;
    }
    GpuTexture texture{0, image.width, image.height, mipmaps, allWhite(image)};
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::vector<std::uint8_t> pixels = flippedRows(image);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    impl_->textures.push_back(texture);
    return static_cast<TextureId>(impl_->textures.size() - 1);
}

bool RenderDevice::updateTexture(TextureId id, const ImageData& image) {
    impl_->contentChanged = true;
    if (id == 0 || id >= impl_->textures.size() || impl_->textures[id].id == 0) {
        Log::warning("updateTexture: unknown texture " + std::to_string(id));
        return false;
    }
    GpuTexture& texture = impl_->textures[id];
    if (!image.valid() || image.width != texture.width || image.height != texture.height) {
        Log::warning("updateTexture: image size differs from texture " + std::to_string(id));
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, texture.id);
    const std::vector<std::uint8_t> pixels = flippedRows(image);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.data());
    texture.white = allWhite(image);
    if (texture.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return true;
}

void RenderDevice::destroyTexture(TextureId id) {
    impl_->contentChanged = true;
    if (id == 0 || id >= impl_->textures.size()) return;
    glDeleteTextures(1, &impl_->textures[id].id);
    impl_->textures[id] = GpuTexture{};
}

FontId RenderDevice::addFont(std::shared_ptr<const Font> font) {
    if (!font) {
        Log::warning("addFont: no font");
        return 0;
    }
    const TextureId atlas = createTexture(font->atlas(), false, true);
    impl_->fonts.push_back(std::move(font));
    impl_->fontTextures.push_back(atlas);
    return static_cast<FontId>(impl_->fonts.size() - 1);
}

const Font* RenderDevice::font(FontId id) const {
    return id < impl_->fonts.size() ? impl_->fonts[id].get() : nullptr;
}

void RenderDevice::beginFrame(glm::ivec2 viewport, glm::vec4 clearColor) {
    Impl& d = *impl_;
    d.viewport = glm::max(viewport, glm::ivec2(1));
    d.camera.screenSize = glm::vec2(d.viewport);
    d.view = viewMatrix(d.camera);
    d.projection = projectionMatrix(d.camera);
    d.skyEnabled = false;
    d.meshDraws.clear();
    d.effectVertices.clear();
    d.uiVertices.clear();
    d.effectBatches.clear();
    d.uiBatches.clear();
    d.current = FrameStats{};
    d.clearColor = clearColor;
}

bool RenderDevice::sameAsLastFrame() const {
    const Impl& d = *impl_;
    if (d.contentChanged) return false;
    const FrameRecord& s = d.shown;
    return s.viewport == d.viewport && s.clearColor == d.clearColor && s.view == d.view &&
           s.projection == d.projection && s.eye == d.camera.position &&
           s.lightDirection == d.lightDirection && s.lightColor == d.lightColor && s.ambient == d.ambient &&
           s.skyEnabled == d.skyEnabled && s.skyTexture == d.skyTextureId &&
           s.skyRotationDegrees == d.skyRotationDegrees && s.skyTint == d.skyTintColor &&
           s.pointLights == d.pointLights && s.meshDraws == d.meshDraws &&
           s.effectVertices == d.effectVertices && s.uiVertices == d.uiVertices &&
           s.effectBatches == d.effectBatches && s.uiBatches == d.uiBatches;
}

void RenderDevice::setCamera(const CameraParams& camera) {
    impl_->camera = camera;
    impl_->view = viewMatrix(camera);
    impl_->projection = projectionMatrix(camera);
}

void RenderDevice::setLight(glm::vec3 directionToLight, glm::vec3 color, glm::vec3 ambient) {
    const float length = glm::length(directionToLight);
    impl_->lightDirection = length > 1e-6f ? directionToLight / length : glm::vec3(0, 1, 0);
    impl_->lightColor = color;
    impl_->ambient = ambient;
}

void RenderDevice::setPointLights(std::span<const PointLight> lights) {
    impl_->pointLights.assign(lights.begin(),
                              lights.begin() + std::min<std::ptrdiff_t>(lights.size(), kMaxPointLights));
}

void RenderDevice::Impl::setMeshUniforms(MeshProgram& mesh) {
    mesh.program.use();
    glUniformMatrix4fv(mesh.viewProjection, 1, GL_FALSE, glm::value_ptr(projection * view));
    glUniform3fv(mesh.lightDirection, 1, glm::value_ptr(lightDirection));
    glUniform3fv(mesh.lightColor, 1, glm::value_ptr(lightColor));
    glUniform3fv(mesh.ambient, 1, glm::value_ptr(ambient));
    glUniform3fv(mesh.eye, 1, glm::value_ptr(camera.position));
    glUniform1i(mesh.texture, 0);
    mesh.lightsUploaded = -1;
}

// Only the lights that reach a draw, in the frame's order: the ones left out add nothing to its
// pixels, and the ones kept add up as they would with all of them.
void RenderDevice::Impl::uploadPointLights(MeshProgram& mesh, std::uint8_t lights) {
    if (mesh.lightsUploaded == lights) return;
    mesh.lightsUploaded = lights;
    glm::vec4 positions[kMaxPointLights]{};
    glm::vec3 colors[kMaxPointLights]{};
    int count = 0;
    for (std::size_t i = 0; i < pointLights.size(); ++i) {
        if (!(lights & (1u << i))) continue;
        positions[count] = glm::vec4(pointLights[i].position, std::max(pointLights[i].range, 1e-3f));
        colors[count] = pointLights[i].color;
        ++count;
    }
    if (count == 0) return;
    glUniform4fv(mesh.pointPosition, count, glm::value_ptr(positions[0]));
    glUniform3fv(mesh.pointColor, count, glm::value_ptr(colors[0]));
}

void RenderDevice::drawSky(TextureId texture, float rotationDegrees, glm::vec4 tint) {
    impl_->skyEnabled = true;
    impl_->skyTextureId = texture;
    impl_->skyRotationDegrees = rotationDegrees;
    impl_->skyTintColor = tint;
}

void RenderDevice::drawMesh(MeshId mesh, const Material& material, const glm::mat4& model) {
    if (!impl_->meshAlive(mesh)) {
        impl_->warnOnce(mesh, "drawMesh: unknown mesh " + std::to_string(mesh));
        return;
    }
    const glm::vec4 colour =
        material.transparent ? material.color : glm::vec4(glm::vec3(material.color), 1.0f);
    float depth = glm::dot(glm::vec3(model[3]) - impl_->camera.position, cameraForward(impl_->camera));
    if (std::isnan(depth)) depth = 0.0f; // a broken transform still sorts
    impl_->meshDraws.push_back({mesh,
                                material.texture,
                                material.unlit,
                                material.transparent,
                                depth,
                                {model, colour, material.emission},
                                static_cast<std::uint32_t>(impl_->meshDraws.size())});
}

void RenderDevice::drawLine(std::span<const glm::vec3> points, float width, glm::vec4 colorStart,
                            glm::vec4 colorEnd) {
    Impl& d = *impl_;
    const std::size_t first = d.effectVertices.size();
    appendRibbon(points, width, colorStart, colorEnd, d.camera.position, d.effectVertices);
    addBatch(d.effectBatches, first, d.effectVertices.size(), d.beam, false);
}

void RenderDevice::drawParticles(std::span<const Particle> particles, TextureId texture, bool additive) {
    Impl& d = *impl_;
    const glm::vec3 right = d.camera.rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = d.camera.rotation * glm::vec3(0, 1, 0);
    const std::size_t first = d.effectVertices.size();
    appendParticles(particles, right, up, d.effectVertices);
    addBatch(d.effectBatches, first, d.effectVertices.size(), texture ? texture : d.dot, additive);
}

void RenderDevice::drawRect(const ScreenQuad& rect) {
    Impl& d = *impl_;
    if (rect.color.a < kInvisibleAlpha) return;
    const std::size_t first = d.uiVertices.size();
    appendRect(rect, d.uiVertices);
    addBatch(d.uiBatches, first, d.uiVertices.size(), rect.texture ? rect.texture : d.white, false);
}

void RenderDevice::drawText(FontId fontId, std::string_view utf8, glm::vec2 pos, float pixelSize,
                            glm::vec4 color, TextAlign align, glm::vec2 boxSize) {
    Impl& d = *impl_;
    if (color.a < kInvisibleAlpha) return;
    const Font* face = font(fontId);
    if (!face) {
        d.warnOnce((std::uint64_t{1} << 40) | fontId, "drawText: unknown font " + std::to_string(fontId));
        return;
    }
    d.glyphs.clear();
    face->layout(utf8, pos, pixelSize, align, boxSize, d.glyphs);
    const std::size_t first = d.uiVertices.size();
    appendGlyphs(d.glyphs, color, d.uiVertices);
    addBatch(d.uiBatches, first, d.uiVertices.size(), d.fontTextures[fontId], false);
}

void RenderDevice::endFrame() {
    Impl& d = *impl_;
    glViewport(0, 0, d.viewport.x, d.viewport.y);
    glDepthMask(GL_TRUE);
    glClearColor(d.clearColor.r, d.clearColor.g, d.clearColor.b, d.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    d.renderSky();
    d.renderMeshes(false);
    d.renderMeshes(true);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    d.renderSprites(d.effectVao, d.effectBuffer, d.effectVertices, d.effectBatches, d.projection * d.view);
    glDisable(GL_DEPTH_TEST);
    const glm::vec2 size(d.viewport);
    d.renderSprites(d.uiVao, d.uiBuffer, d.uiVertices, d.uiBatches,
                    glm::ortho(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    d.finished = d.current;
    d.recordInto(d.shown);
    d.contentChanged = false;
}

FrameStats RenderDevice::stats() const {
    return impl_->finished;
}

bool RenderDevice::screenshot(const std::string& pngPath, std::string& error) {
    const glm::ivec2 size = impl_->viewport;
    ImageData image = ImageData::filled(size.x, size.y, glm::vec4(0.0f));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> pixels(image.rgba.size());
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        error = "the frame could not be read back";
        return false;
    }
    ImageData bottomUp{size.x, size.y, std::move(pixels)};
    image.rgba = flippedRows(bottomUp);
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;
    return writePng(pngPath, image, error);
}

} // namespace engine
