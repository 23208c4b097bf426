/*
 * Generates shapes as indexed triangles, wound counter-clockwise when seen from the side their
 * normals face. Simple shapes write vertices through the small helpers; the cylinder and cone
 * build their caps as a separate mesh and append it turned into place. The ship and rocket are
 * assembled the same way from tinted, placed parts. Round shapes repeat their first column of
 * vertices at the end, so u can run up to 1 at the seam instead of jumping back to 0.
 */
#include "engine/render/mesh_shapes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

constexpr float kTau = glm::two_pi<float>();

void addVertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    // The three lists grow together, so one index addresses all of them. Colors stay empty until
    // paint or append fills them.
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
}

void addTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A rectangle spanned by half-axes u and v; it faces cross(u, v).
void addFace(MeshData& mesh, glm::vec3 centre, glm::vec3 u, glm::vec3 v) {
    // Each face gets four vertices of its own, since a corner shared between faces would need
    // several normals. A box therefore has 24 vertices, not 8.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    // u and v must be non-zero and not parallel, or the cross product has no direction to
    // normalize.
    const glm::vec3 normal = glm::normalize(glm::cross(u, v));
    addVertex(mesh, centre - u - v, normal, {0.0f, 0.0f});
    addVertex(mesh, centre + u - v, normal, {1.0f, 0.0f});
    addVertex(mesh, centre + u + v, normal, {1.0f, 1.0f});
    addVertex(mesh, centre - u + v, normal, {0.0f, 1.0f});
    addTriangle(mesh, base, base + 1, base + 2);
    addTriangle(mesh, base, base + 2, base + 3);
}

// A fan around the origin in the XY plane facing +Z (or -Z when flipped).
void addDisc(MeshData& mesh, float radius, int segments, float z, bool flipped) {
    // The rim starts at centre + 1 and holds segments + 1 vertices, the last on top of the first.
    // Three segments give 5 vertices and 3 triangles.
    const auto centre = static_cast<std::uint32_t>(mesh.positions.size());
    const glm::vec3 normal(0.0f, 0.0f, flipped ? -1.0f : 1.0f);
    addVertex(mesh, {0.0f, 0.0f, z}, normal, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
        const float angle = kTau * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec2 dir(std::cos(angle), std::sin(angle));
        addVertex(mesh, {dir * radius, z}, normal, 0.5f + dir * 0.5f);
    }
    for (int i = 0; i < segments; ++i) {
        const auto a = centre + 1 + static_cast<std::uint32_t>(i);
        // Flipping swaps the last two corners, so the winding turns over together with the normal.
        if (flipped)
            addTriangle(mesh, centre, a + 1, a);
        else
            addTriangle(mesh, centre, a, a + 1);
    }
}

// At -90 degrees this takes +Z to +Y and +Y to -Z. The first stands a disc up as a cap; the second
// lays a cylinder or cone along Z.
glm::mat4 rotateX(float degrees) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), {1, 0, 0});
}

glm::mat4 place(glm::vec3 offset, const glm::mat4& rotation = glm::mat4(1.0f),
                glm::vec3 scale = glm::vec3(1)) {
    // Read from the right: scale, then rotate, then move, so the offset is neither scaled nor
    // turned.
    return glm::translate(glm::mat4(1.0f), offset) * rotation * glm::scale(glm::mat4(1.0f), scale);
}

// Works on its own copy of the mesh. A mesh that already has a color per vertex keeps it.
MeshData tinted(MeshData mesh, glm::vec4 color) {
    mesh.paint(color);
    return mesh;
}

} // namespace

// Builds a grid of latitude rows from the south pole to the north. An out-of-range detail is
// clamped rather than refused. Detail 3 gives 32 slices and 16 stacks, hence 33 * 17 = 561
// vertices.
MeshData makeSphere(int detail, float radius) {
    const int level = std::clamp(detail, 0, 5);
    constexpr int kSlices[] = {8, 16, 24, 32, 48, 64};
    const int slices = kSlices[level];
    const int stacks = slices / 2;
    MeshData mesh;
    for (int stack = 0; stack <= stacks; ++stack) {
        const float v = static_cast<float>(stack) / static_cast<float>(stacks);
        const float latitude = (v - 0.5f) * glm::pi<float>();
        for (int slice = 0; slice <= slices; ++slice) {
            const float u = static_cast<float>(slice) / static_cast<float>(slices);
            const float longitude = u * kTau;
            // u = 0 looks along -Z and u = 0.5 along +Z. sphereDirection in planet_surface.cpp
            // uses the same mapping, so the two must change together for a planet's image to fit
            // this sphere.
            const glm::vec3 normal(-std::cos(latitude) * std::sin(longitude), std::sin(latitude),
                                   -std::cos(latitude) * std::cos(longitude));
            addVertex(mesh, normal * radius, normal, {u, v});
        }
    }
    // A row is one longer than the slice count because of the repeated seam column. Below, b is
    // the vertex one row north of a.
    const auto row = static_cast<std::uint32_t>(slices + 1);
    for (std::uint32_t stack = 0; stack < static_cast<std::uint32_t>(stacks); ++stack) {
        for (std::uint32_t slice = 0; slice < static_cast<std::uint32_t>(slices); ++slice) {
            const std::uint32_t a = stack * row + slice;
            const std::uint32_t b = a + row;
            // All vertices of a pole row share one point, so one of the two triangles in each cell
            // there would have no area. Both pole stacks skip it, leaving 32 * (2 * 16 - 2) = 960
            // triangles at detail 3.
            if (stack > 0) addTriangle(mesh, a, a + 1, b + 1);
            if (stack + 1 < static_cast<std::uint32_t>(stacks)) addTriangle(mesh, a, b + 1, b);
        }
    }
    return mesh;
}

MeshData makeBox(glm::vec3 size) {
    const glm::vec3 h = size * 0.5f;
    MeshData mesh;
    // The half-axes of each face are ordered so that cross(u, v) points out of the box; swapping a
    // pair would turn that face inwards.
    addFace(mesh, {h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0});
    addFace(mesh, {-h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0});
    addFace(mesh, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z});
    addFace(mesh, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, h.z});
    addFace(mesh, {0, 0, h.z}, {h.x, 0, 0}, {0, h.y, 0});
    addFace(mesh, {0, 0, -h.z}, {-h.x, 0, 0}, {0, h.y, 0});
    return mesh;
}

MeshData makeQuad(glm::vec2 size) {
    MeshData mesh;
    addFace(mesh, glm::vec3(0.0f), {size.x * 0.5f, 0, 0}, {0, size.y * 0.5f, 0});
    return mesh;
}

MeshData makeDisc(float radius, int segments) {
    MeshData mesh;
    addDisc(mesh, radius, std::max(segments, 3), 0.0f, false);
    return mesh;
}

MeshData makeRing(float innerRadius, float outerRadius, int segments) {
    const int count = std::max(segments, 3);
    MeshData mesh;
    // The two faces need separate vertices because their normals are opposite.
    for (const float side : {1.0f, -1.0f}) {
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        for (int i = 0; i <= count; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(count);
            const glm::vec2 dir(std::cos(u * kTau), std::sin(u * kTau));
            addVertex(mesh, {dir * innerRadius, 0.0f}, {0, 0, side}, {u, 0.0f});
            addVertex(mesh, {dir * outerRadius, 0.0f}, {0, 0, side}, {u, 1.0f});
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(count); ++i) {
            // Each step adds an inner and an outer vertex, so a and a + 1 are this step's pair and
            // a + 2 and a + 3 the next one's.
            const std::uint32_t a = base + i * 2;
            if (side > 0) {
                addTriangle(mesh, a, a + 1, a + 3);
                addTriangle(mesh, a, a + 3, a + 2);
            } else {
                addTriangle(mesh, a, a + 3, a + 1);
                addTriangle(mesh, a, a + 2, a + 3);
            }
        }
    }
    return mesh;
}

MeshData makeCylinder(float radius, float height, int segments) {
    const int count = std::max(segments, 3);
    const float half = height * 0.5f;
    MeshData mesh;
    for (int i = 0; i <= count; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(count);
        // The angle starts at +Z and turns towards +X, which makes the side triangles below face
        // outwards.
        const glm::vec3 normal(std::sin(u * kTau), 0.0f, std::cos(u * kTau));
        addVertex(mesh, normal * radius + glm::vec3(0, -half, 0), normal, {u, 0.0f});
        addVertex(mesh, normal * radius + glm::vec3(0, half, 0), normal, {u, 1.0f});
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(count); ++i) {
        addTriangle(mesh, i * 2, i * 2 + 2, i * 2 + 3);
        addTriangle(mesh, i * 2, i * 2 + 3, i * 2 + 1);
    }
    MeshData caps;
    // The caps are built at z = half and z = -half, and the rotation turns that z into y. They
    // carry their own rim vertices, as their normals point along the axis and not outwards like
    // the side's.
    addDisc(caps, radius, count, half, false);
    addDisc(caps, radius, count, -half, true);
    mesh.append(caps, rotateX(-90.0f));
    return mesh;
}

MeshData makeCone(float radius, float height, int segments) {
    const int count = std::max(segments, 3);
    // The side normal must be at right angles to the edge running from (radius, 0) to (0, height),
    // and (1, radius / height) is. Radius 0.5 and height 1 give a slope of 0.5. The floor avoids
    // dividing by a zero height.
    const float slope = radius / std::max(height, 1e-6f);
    MeshData mesh;
    for (int i = 0; i <= count; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(count);
        const glm::vec3 out(std::sin(u * kTau), 0.0f, std::cos(u * kTau));
        const glm::vec3 normal = glm::normalize(out + glm::vec3(0, slope, 0));
        addVertex(mesh, out * radius, normal, {u, 0.0f});
        // The tip is repeated for every column, because each needs a normal leaning its own way.
        addVertex(mesh, {0.0f, height, 0.0f}, normal, {u, 1.0f});
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(count); ++i)
        addTriangle(mesh, i * 2, i * 2 + 2, i * 2 + 1);
    MeshData base;
    addDisc(base, radius, count, 0.0f, true);
    mesh.append(base, rotateX(-90.0f));
    return mesh;
}

MeshData makeShip() {
    const glm::vec4 hull(0.85f, 0.88f, 0.95f, 1.0f);
    const glm::vec4 accent(0.95f, 0.35f, 0.2f, 1.0f);
    const glm::vec4 glass(0.3f, 0.8f, 1.0f, 1.0f);
    const glm::vec4 flame(1.0f, 0.7f, 0.25f, 1.0f);
    const glm::mat4 alongZ = rotateX(-90.0f); // cylinders and cones point -Z
    MeshData ship;
    // The hull spans z from -0.25 to 0.35, so the nose cone, with its base at -0.25, continues it
    // to a tip at -0.55. Each part is tinted before it is appended, since append would turn an
    // uncoloured one white.
    ship.append(tinted(makeCylinder(0.12f, 0.6f, 16), hull), place({0, 0, 0.05f}, alongZ));
    ship.append(tinted(makeCone(0.12f, 0.3f, 16), hull), place({0, 0, -0.25f}, alongZ));
    // The sphere has diameter 1, so the scale is the canopy's full size on each axis.
    ship.append(tinted(makeSphere(2, 0.5f), glass),
                place({0, 0.09f, -0.12f}, glm::mat4(1), {0.14f, 0.1f, 0.26f}));
    ship.append(tinted(makeBox({0.9f, 0.03f, 0.28f}), accent), place({0, -0.02f, 0.15f}));
    ship.append(tinted(makeBox({0.03f, 0.22f, 0.2f}), accent), place({0, 0.14f, 0.28f}));
    ship.append(tinted(makeCylinder(0.09f, 0.04f, 16), flame), place({0, 0, 0.36f}, alongZ));
    return ship;
}

MeshData makeRocket() {
    const glm::vec4 body(0.95f, 0.95f, 0.97f, 1.0f);
    const glm::vec4 nose(0.9f, 0.15f, 0.15f, 1.0f);
    const glm::vec4 nozzle(0.3f, 0.3f, 0.35f, 1.0f);
    const glm::mat4 alongZ = rotateX(-90.0f);
    MeshData rocket;
    rocket.append(tinted(makeCylinder(0.08f, 0.6f, 16), body), place({0, 0, 0.05f}, alongZ));
    rocket.append(tinted(makeCone(0.08f, 0.25f, 16), nose), place({0, 0, -0.25f}, alongZ));
    // The tip meets the body's end at z = 0.35 and the wide base faces backwards at 0.45.
    rocket.append(tinted(makeCone(0.06f, 0.1f, 12), nozzle), place({0, 0, 0.45f}, rotateX(-90.0f)));
    for (int i = 0; i < 4; ++i) {
        const glm::mat4 spin =
            glm::rotate(glm::mat4(1.0f), glm::radians(90.0f * static_cast<float>(i)), {0, 0, 1});
        // The fin is moved out from the axis first and spun around it second. It starts at y =
        // 0.05, inside the body's radius of 0.08, so no gap shows at the root.
        rocket.append(tinted(makeBox({0.02f, 0.14f, 0.18f}), nose), spin * place({0, 0.12f, 0.28f}));
    }
    return rocket;
}

} // namespace engine
