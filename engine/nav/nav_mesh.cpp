/*
 * Bakes triangles into a single-tile Detour mesh and answers point and path queries on it. build
 * checks the input, turns the settings into cell counts, runs Recast's steps down to polygons,
 * packs those for Detour and opens a query on the result. A step that fails fills error and ends
 * in null, so a finished NavMesh has both its mesh and its query. The query keeps search state
 * between its own calls and is shared by the const methods here and by NavCrowd, so calls from
 * different threads must not overlap.
 */
#include "engine/nav/nav_mesh.h"

#include <cmath>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

namespace engine {

namespace {

// Detour's own limit on the vertices of a polygon.
constexpr int kMaxVertsPerPoly = 6;
constexpr int kMaxPathPolys = 1024;
// A search that uses up its nodes may end short of the goal, which findPath reports as no path.
constexpr int kMaxQueryNodes = 4096;
// Detour's default filter passes a polygon when at least one of its flag bits is set, so polygons
// with flags 0 are closed to queries.
constexpr unsigned short kWalkableFlag = 1;
// Larger grids would take seconds to bake on a phone.
constexpr long kMaxCells = 4096L * 4096L;
// How far from an end point the mesh is looked for when planning a path.
constexpr float kPathSearch[3] = {2, 4, 2};

// Recast and Detour objects must go back through their own free functions. These deleters let
// unique_ptr do that on the many early returns of a bake.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
struct NavDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

std::string checkInput(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices,
                       const NavBuildSettings& s) {
    if (vertices.empty() || indices.empty()) return "no triangles";
    if (indices.size() % 3 != 0) return "index count is not a multiple of 3";
    // Recast does not check indices itself; a bad one would read past the vertices.
    for (std::uint32_t i : indices)
        if (i >= vertices.size()) return "index " + std::to_string(i) + " is out of range";
    // The negated comparisons also turn away NaN.
    if (!(s.cellSize > 0) || !(s.cellHeight > 0)) return "cell size and height must be positive";
    if (!(s.agentHeight > 0) || s.agentRadius < 0 || s.agentMaxClimb < 0)
        return "agent sizes must not be negative";
    return {};
}

rcConfig makeConfig(const NavBuildSettings& s, const float* verts, int nverts) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so rounding does not open places the agent
    // is too big for. With cells of 0.25, a height of 1.8 becomes 8 cells, a climb of 0.3 becomes
    // 1 and a radius of 0.35 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12 / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells. With cells of 0.25, isolated patches under 2 by 2 units are
    // dropped, and regions under 5 by 5 units are merged into neighbours where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = 6 * s.cellSize;
    cfg.detailSampleMaxError = s.cellHeight;
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    // cfg.height is the number of cells along z, not a vertical size.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

struct PolyMeshes {
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> poly;
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail;
};

// Recast's steps from triangles to polygons.
bool bakePolygons(rcContext& ctx, const rcConfig& cfg, const float* verts, int nverts, const int* tris,
                  int ntris, PolyMeshes& out, std::string& error) {
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "cannot allocate the height field";
        return false;
    }
    // Triangles that are too steep keep area 0. They are still rasterized, which is how walls
    // become obstacles rather than gaps.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *solid, cfg.walkableClimb)) {
        error = "cannot rasterize the triangles";
        return false;
    }
    // This filter can make low steps walkable again, while the next two take away ledges and
    // places with too little headroom, so it has to run before them.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    // Eroding by the agent's radius leaves ground where its centre may go. The regions grow from
    // the distance field, so that has to be built before them.
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "cannot build walkable regions";
        return false;
    }
    std::unique_ptr<rcContourSet, ContoursDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        error = "cannot build contours";
        return false;
    }
    out.poly.reset(rcAllocPolyMesh());
    if (!out.poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.poly)) {
        error = "cannot build polygons";
        return false;
    }
    out.detail.reset(rcAllocPolyMeshDetail());
    // Heights are sampled from the compact field, so chf has to live until this step is done.
    if (!out.detail || !rcBuildPolyMeshDetail(&ctx, *out.poly, *chf, cfg.detailSampleDist,
                                              cfg.detailSampleMaxError, *out.detail)) {
        error = "cannot build the detail mesh";
        return false;
    }
    return true;
}

} // namespace

struct NavMesh::Impl {
    NavBuildSettings settings;
    // Declared before the query so that it is destroyed after it; the query holds a plain pointer
    // to this mesh.
    std::unique_ptr<dtNavMesh, NavDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    dtQueryFilter filter;
};

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

NavMesh::~NavMesh() = default;

std::shared_ptr<NavMesh> NavMesh::build(std::span<const glm::vec3> vertices,
                                        std::span<const std::uint32_t> indices,
                                        const NavBuildSettings& settings, std::string& error) {
    error = checkInput(vertices, indices, settings);
    if (!error.empty()) return nullptr;
    const float* verts = &vertices.front().x;
    const int nverts = static_cast<int>(vertices.size());
    // Recast takes int indices, hence the copy.
    const std::vector<int> tris(indices.begin(), indices.end());
    const int ntris = static_cast<int>(tris.size() / 3);
    const rcConfig cfg = makeConfig(settings, verts, nverts);
    // The grid size is rounded to whole cells, so a thin upright wall can have none on one axis:
    // 0.1 units at a cell size of 0.25 gives 0.
    if (cfg.width < 1 || cfg.height < 1) {
        error = "the triangles cover no ground area";
        return nullptr;
    }
    // At a cell size of 0.25 the limit is a square of 1024 units a side.
    if (static_cast<long>(cfg.width) * cfg.height > kMaxCells) {
        error = "the area is too large for the cell size";
        return nullptr;
    }
    // false turns off Recast's logging and timers.
    rcContext ctx(false);
    PolyMeshes polys;
    if (!bakePolygons(ctx, cfg, verts, nverts, tris.data(), ntris, polys, error)) return nullptr;
    if (polys.poly->npolys == 0) {
        error = "nothing is walkable";
        return nullptr;
    }
    // Polygon vertices are indexed with 16 bits and 0xffff is reserved, so 65534 is the most that
    // fits. Testing here gives this case its own message.
    if (polys.poly->nverts >= 0xffff) {
        error = "too many polygon vertices";
        return nullptr;
    }
    // Recast leaves the flags for the caller to fill in; left at 0, they would make the filter
    // reject the whole mesh.
    for (int i = 0; i < polys.poly->npolys; ++i)
        polys.poly->flags[i] = polys.poly->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    // params borrows the arrays in polys, and dtCreateNavMeshData copies them into data, so polys
    // may go when build returns.
    dtNavMeshCreateParams params{};
    params.verts = polys.poly->verts;
    params.vertCount = polys.poly->nverts;
    params.polys = polys.poly->polys;
    params.polyAreas = polys.poly->areas;
    params.polyFlags = polys.poly->flags;
    params.polyCount = polys.poly->npolys;
    params.nvp = polys.poly->nvp;
    params.detailMeshes = polys.detail->meshes;
    params.detailVerts = polys.detail->verts;
    params.detailVertsCount = polys.detail->nverts;
    params.detailTris = polys.detail->tris;
    params.detailTriCount = polys.detail->ntris;
    // Detour wants these three in world units, not in the cell counts held by cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polys.poly->bmin);
    rcVcopy(params.bmax, polys.poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets nearest-polygon searches skip most of the tile instead of testing each
    // polygon.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "cannot create navigation data";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->settings = settings;
    impl->mesh.reset(dtAllocNavMesh());
    // Once added, the tile owns the data (DT_TILE_FREE_DATA); a failed add leaves it with us.
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "cannot initialise the navigation mesh";
        return nullptr;
    }
    impl->query.reset(dtAllocNavMeshQuery());
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh.get(), kMaxQueryNodes))) {
        error = "cannot initialise path queries";
        return nullptr;
    }
    return std::shared_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

std::optional<glm::vec3> NavMesh::closestPoint(glm::vec3 p, float searchRadius) const {
    if (!(searchRadius > 0)) return std::nullopt;
    const float extents[3] = {searchRadius, searchRadius, searchRadius};
    dtPolyRef ref = 0;
    glm::vec3 nearest{0};
    // Finding nothing is no error to Detour, so a ref of 0 has to be tested as well as the status.
    if (dtStatusFailed(impl_->query->findNearestPoly(&p.x, extents, &impl_->filter, &ref, &nearest.x)) ||
        ref == 0)
        return std::nullopt;
    const glm::vec3 d = nearest - p;
    // The search covers a box, whose corners lie beyond the radius. With a radius of 1, a point
    // (0.9, 0.9, 0) away is in the box but about 1.27 off, so it is refused.
    if (d.x * d.x + d.y * d.y + d.z * d.z > searchRadius * searchRadius) return std::nullopt;
    return nearest;
}

bool NavMesh::findPath(glm::vec3 a, glm::vec3 b, std::vector<glm::vec3>& corners) const {
    // Cleared first, so that a failed search leaves no corners from an earlier one.
    corners.clear();
    dtNavMeshQuery& q = *impl_->query;
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    glm::vec3 start{0};
    glm::vec3 end{0};
    q.findNearestPoly(&a.x, kPathSearch, &impl_->filter, &startRef, &start.x);
    q.findNearestPoly(&b.x, kPathSearch, &impl_->filter, &endRef, &end.x);
    if (startRef == 0 || endRef == 0) return false;
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int npolys = 0;
    const dtStatus status =
        q.findPath(startRef, endRef, &start.x, &end.x, &impl_->filter, polys.data(), &npolys, kMaxPathPolys);
    // A partial path has a success status but ends at some other polygon; it is treated as no
    // path, and corners stays empty.
    if (dtStatusFailed(status) || npolys == 0 || polys[static_cast<std::size_t>(npolys - 1)] != endRef)
        return false;
    std::vector<glm::vec3> straight(kMaxPathPolys);
    int count = 0;
    q.findStraightPath(&start.x, &end.x, polys.data(), npolys, &straight[0].x, nullptr, nullptr, &count,
                       kMaxPathPolys);
    // Only the first count entries were written. The corners begin at the snapped start point,
    // which may differ from a.
    corners.assign(straight.begin(), straight.begin() + count);
    return count > 0;
}

const NavBuildSettings& NavMesh::settings() const {
    return impl_->settings;
}

// Impl keeps ownership of this mesh and of the query below, so whoever uses them must keep the
// NavMesh alive, as NavCrowd does with its shared_ptr.
dtNavMesh* NavMesh::detourMesh() const {
    return impl_->mesh.get();
}

dtNavMeshQuery* NavMesh::detourQuery() const {
    return impl_->query.get();
}

} // namespace engine
