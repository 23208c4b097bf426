// Crowd updates through the wrapper against dtCrowd driven directly on the same mesh.
#include <memory>
#include <string>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_mesh.h"

namespace {

// Both benches below use this count, so the wrapper and the bare crowd steer the same number of
// agents.
constexpr int kAgents = 20;
// At 1/30 s a step, one iteration walks the crowd through about 3.3 simulated seconds.
constexpr int kUpdatesPerRun = 100;
constexpr float kFrame = 1.0f / 30;

// A 30 x 30 floor with a row of pillars the agents walk around.
std::shared_ptr<engine::NavMesh> makeMesh() {
    std::vector<glm::vec3> v;
    std::vector<std::uint32_t> idx;
    // Each call adds four vertices of its own and two triangles that share the a-c diagonal: the
    // second quad has base 4 and gets 4 5 6, 4 6 7. Corner order sets the facing. The floor's
    // order gives an upward normal, which Recast-style building needs to count a triangle as
    // walkable.
    auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        const auto base = static_cast<std::uint32_t>(v.size());
        v.insert(v.end(), {a, b, c, d});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    quad({-15, 0, -15}, {-15, 0, 15}, {15, 0, 15}, {15, 0, -15});
    // Five pillars centred at x = -10, -5, 0, 5 and 10, each 2 wide, 2 deep and 2 high, which
    // leaves gaps of 3 between them. The quads are the top, then the four sides; there is no
    // underside.
    for (int i = -2; i <= 2; ++i) {
        const float x = i * 5.0f, s = 1, h = 2;
        quad({x - s, h, -s}, {x - s, h, s}, {x + s, h, s}, {x + s, h, -s});
        quad({x - s, 0, s}, {x + s, 0, s}, {x + s, h, s}, {x - s, h, s});
        quad({x + s, 0, -s}, {x - s, 0, -s}, {x - s, h, -s}, {x + s, h, -s});
        quad({x + s, 0, s}, {x + s, 0, -s}, {x + s, h, -s}, {x + s, h, s});
        quad({x - s, 0, -s}, {x - s, 0, s}, {x - s, h, s}, {x - s, h, -s});
    }
    std::string error;
    return engine::NavMesh::build(v, idx, engine::NavBuildSettings{}, error);
}

glm::vec3 startOf(int i) {
    // Agents line up 1.2 apart along z = -10, from x = -12 for agent 0 to x = 10.8 for agent 19.
    return {-12.0f + 1.2f * static_cast<float>(i), 0, -10};
}
glm::vec3 goalOf(int i) {
    // The goals run in the opposite x order, so agent 0 goes from x = -12 to x = 12 and the paths
    // cross near the pillars.
    return {12.0f - 1.2f * static_cast<float>(i), 0, 10};
}

const std::shared_ptr<engine::NavMesh>& mesh() {
    // Built on the first call and then shared by both benches. Each makes that first call outside
    // its timed stretch, so the mesh build never counts.
    static const std::shared_ptr<engine::NavMesh> m = makeMesh();
    return m;
}

void BM_NavCrowdUpdate(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // A new crowd for each iteration puts the agents back at their starts; a reused one would
        // soon have them standing at their goals.
        auto crowd = std::make_unique<engine::NavCrowd>(mesh(), kAgents);
        for (int i = 0; i < kAgents; ++i)
            crowd->setDestination(crowd->add(startOf(i), {}), goalOf(i));
        state.ResumeTiming();
        for (int u = 0; u < kUpdatesPerRun; ++u)
            crowd->update(kFrame);
        state.PauseTiming();
        // Freed by hand while the clock is stopped; left to the end of the scope, the destructor
        // would run on the clock.
        crowd.reset();
        state.ResumeTiming();
    }
    // An item is one update of the whole crowd, not of one agent.
    state.SetItemsProcessed(state.iterations() * kUpdatesPerRun);
}
BENCHMARK(BM_NavCrowdUpdate)->Unit(benchmark::kMillisecond);

struct CrowdFree {
    // The crowd comes from dtAllocCrowd, so it must go back through Detour's own free function,
    // not delete.
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

void BM_DetourCrowdUpdate(benchmark::State& state) {
    dtNavMeshQuery& query = *mesh()->detourQuery();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<dtCrowd, CrowdFree> crowd(dtAllocCrowd());
        // The 2 is the largest agent radius the crowd must handle; Detour derives the search box
        // returned by getQueryHalfExtents from it.
        crowd->init(kAgents, 2, mesh()->detourMesh());
        for (int i = 0; i < kAgents; ++i) {
            dtCrowdAgentParams p{};
            p.radius = 0.4f;
            p.height = 2;
            p.maxAcceleration = 8;
            p.maxSpeed = 3.5f;
            // With a radius of 0.4 this is 4.8, and the path optimisation range below is 12.
            p.collisionQueryRange = p.radius * 12;
            p.pathOptimizationRange = p.radius * 30;
            p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                            DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
            p.separationWeight = 2;
            const glm::vec3 s = startOf(i);
            glm::vec3 at{0}, end{0};
            dtPolyRef ref = 0;
            // Snaps the start onto the mesh. Passing &s.x hands Detour the vector's three floats.
            query.findNearestPoly(&s.x, crowd->getQueryHalfExtents(), crowd->getFilter(0), &ref, &at.x);
            const int idx = crowd->addAgent(&at.x, &p);
            const glm::vec3 g = goalOf(i);
            const float ext[3] = {1, 2, 1};
            // Overwrites ref with the goal's polygon. A move target needs both the polygon and a
            // point on it, so this must come before requestMoveTarget.
            query.findNearestPoly(&g.x, ext, crowd->getFilter(0), &ref, &end.x);
            crowd->requestMoveTarget(idx, ref, &end.x);
        }
        state.ResumeTiming();
        for (int u = 0; u < kUpdatesPerRun; ++u)
            crowd->update(kFrame, nullptr);
        state.PauseTiming();
        crowd.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kUpdatesPerRun);
}
BENCHMARK(BM_DetourCrowdUpdate)->Unit(benchmark::kMillisecond);

} // namespace
