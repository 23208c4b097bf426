/*
 * Collects the world's static box and mesh colliders into one triangle list, has it baked into a
 * navigation mesh and runs a crowd on the result. Agents that attach before the bake wait in
 * agents_ and join once the crowd exists; later ones join as they attach. In a frame the crowd
 * steps first, then the agents copy their new positions. Control passes both ways between surface
 * and agent: ensureBuilt calls joinCrowd and findSurface, and findSurface calls back into attach.
 */
#include "engine/nav/nav_area.h"

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/box_shape.h"
#include "engine/physics/mesh_shape.h"
#include "engine/physics/rigid_body.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {
namespace {

struct Triangles {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;

    void add(const std::vector<Vec3>& points, const std::vector<std::uint32_t>& tris) {
        // Taken before the insert, because the incoming indices count from 0: after one box of 8
        // vertices, index 3 of the next box becomes 11.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), points.begin(), points.end());
        for (std::uint32_t i : tris)
            indices.push_back(base + i);
    }
};

// A box's corners (bit 0: +x, bit 1: +y, bit 2: +z) and its faces, two triangles each.
constexpr std::array<std::uint32_t, 36> kBoxTriangles = {
    0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
    2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3,
};

// The bake takes a triangle's walkable side from its winding: every box face must face outwards, which a
// mirrored transform would undo, so each triangle is checked against the box's middle.
std::vector<std::uint32_t> outwardBoxTriangles(const std::vector<Vec3>& corners) {
    Vec3 middle{0.0f};
    for (Vec3 c : corners)
        middle += c / 8.0f;
    std::vector<std::uint32_t> out(kBoxTriangles.begin(), kBoxTriangles.end());
    for (std::size_t t = 0; t < out.size(); t += 3) {
        const Vec3 a = corners[out[t]], b = corners[out[t + 1]], c = corners[out[t + 2]];
        // The triangle's normal is compared with the direction from the box's middle to the
        // triangle's centre. A negative dot product means it faces inwards, and swapping two
        // indices turns it round.
        if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - middle) < 0.0f)
            std::swap(out[t + 1], out[t + 2]);
    }
    return out;
}

void addBox(Triangles& out, const Object& o, Vec3 center, Vec3 half) {
    std::vector<Vec3> corners;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs, in the numbering kBoxTriangles relies on: i = 5 is
        // binary 101, so +x, -y, +z.
        const Vec3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
        corners.push_back(o.toWorld(center + half * sign));
    }
    // The winding is settled on world-space corners, after the transform that could have mirrored
    // them.
    out.add(corners, outwardBoxTriangles(corners));
}

// Reads a mesh collider's own shape description, so the bake sees the triangles the physics sees.
struct MeshShapeReader : MeshShape {
    // Naming the member through a derived struct satisfies protected access, and the pointer
    // belongs to the base that declares it, so it can be applied to a MeshShape that is no
    // MeshShapeReader.
    static ShapeDesc of(const MeshShape& c) { return (c.*&MeshShapeReader::shape)(); }
};

void addMesh(Triangles& out, const MeshShape& collider) {
    const ShapeDesc shape = MeshShapeReader::of(collider);
    if (shape.points.empty()) return;
    const Object& o = collider.object();
    if (shape.kind != ShapeKind::TriangleMesh) {
        Vec3 lo = shape.points.front(), hi = lo;
        for (Vec3 p : shape.points) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // The bounds are taken in local space and turned with the object afterwards. Points
        // spanning (0, 0, 0) to (2, 1, 4) give a middle of (1, 0.5, 2) and the same half size.
        addBox(out, o, shape.center + (lo + hi) * 0.5f, (hi - lo) * 0.5f);
        return;
    }
    std::vector<Vec3> points;
    points.reserve(shape.points.size());
    for (Vec3 p : shape.points)
        points.push_back(o.toWorld(shape.center + p));
    std::vector<std::uint32_t> indices;
    for (std::uint32_t i : shape.indices)
        if (i < points.size()) indices.push_back(i);
    // NavMesh::build rejects a count that is not a multiple of 3, so a remainder is cut off: 10
    // indices become 9.
    indices.resize(indices.size() - indices.size() % 3);
    out.add(points, indices);
}

bool bakes(const Collider& c, int includeLayers) {
    if (!c.isLive() || c.isTrigger || c.object().getComponent<RigidBody>()) return false;
    return includeLayers == -1 ||
           (static_cast<std::uint32_t>(includeLayers) & Layers::mask(c.object().layer()));
}

Triangles sceneGeometry(const World& world, int includeLayers) {
    Triangles out;
    for (const BoxShape* box : world.findComponents<BoxShape>())
        if (bakes(*box, includeLayers)) addBox(out, box->object(), box->center, box->size * 0.5f);
    for (const MeshShape* mesh : world.findComponents<MeshShape>())
        if (bakes(*mesh, includeLayers)) addMesh(out, *mesh);
    return out;
}

} // namespace

NavArea* NavArea::current(World& world) {
    for (NavArea* surface : world.findComponents<NavArea>())
        if (surface->isLive()) return surface;
    return nullptr;
}

bool NavArea::ensureBuilt() {
    if (bakeTried_) return isBuilt();
    // Set before the work starts, so a failed bake is not repeated on later calls, and colliders
    // that appear afterwards do not change the result.
    bakeTried_ = true;
    const Triangles geometry = sceneGeometry(world(), includeLayers);
    // This message stands when no collider gave any triangles; otherwise build replaces it.
    std::string error = "no static colliders to walk on";
    if (!geometry.indices.empty())
        mesh_ = NavMesh::build(geometry.vertices, geometry.indices, buildSettings(), error);
    if (!mesh_) {
        Log::warning("Navigation surface '" + object().name() + "' has no navigation mesh: " + error);
        return false;
    }
    // Made only once there is a mesh, so isBuilt can test the crowd alone.
    crowd_ = std::make_unique<NavCrowd>(mesh_, maxAgents);
    // These agents attached before the crowd existed. The second loop walks the world's own list
    // instead, because findSurface can append to agents_ through attach.
    for (auto& agent : agents_)
        if (agent) agent->joinCrowd(*crowd_);
    // Agents enabled before this surface existed did not find it.
    for (NavAgent* agent : world().findComponents<NavAgent>())
        if (agent->isLive() && !agent->surface_) agent->findSurface();
    return true;
}

NavBuildSettings NavArea::buildSettings() const {
    NavBuildSettings s;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.agentHeight = agentHeight;
    s.agentRadius = agentRadius;
    s.agentMaxClimb = agentMaxClimb;
    s.agentMaxSlope = agentMaxSlope;
    return s;
}

void NavArea::onFirstFrame() {
    ensureBuilt();
}

void NavArea::onFrame() {
    if (!crowd_) return;
    crowd_->update(time().frameTime());
    // Empty references go first, since the loop below dereferences each entry without a test.
    std::erase_if(agents_, [](const Ref<NavAgent>& a) { return !a; });
    for (auto& agent : agents_)
        agent->follow(*crowd_);
}

void NavArea::attach(NavAgent& agent) {
    const bool known =
        std::any_of(agents_.begin(), agents_.end(), [&](const auto& a) { return a.get() == &agent; });
    if (!known)
        agents_.push_back(Ref<NavAgent>(std::static_pointer_cast<NavAgent>(agent.shared_from_this())));
    // The id test keeps an agent that is already in the crowd from being added twice.
    if (crowd_ && agent.id_ < 0) agent.joinCrowd(*crowd_);
}

void NavArea::detach(NavAgent& agent) {
    // Has to come before the id is cleared; it frees the agent's place in the crowd.
    if (crowd_ && agent.id_ >= 0) crowd_->remove(agent.id_);
    agent.id_ = -1;
    std::erase_if(agents_, [&](const Ref<NavAgent>& a) { return !a || a.get() == &agent; });
}

} // namespace engine
