/*
 * Wraps Detour's crowd behind ids of its own. An id leads to an Agent record with the Detour slot
 * index, the parameters, the target and a yaw that is tracked here. A step lets Detour move the
 * agents, then halts those that have arrived and turns the rest towards their velocity.
 * Destinations are tested for reachability before they are requested, since Detour by itself would
 * accept a target it can only get near.
 */
#include "engine/nav/nav_crowd.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/log.h"

namespace engine {

namespace {

// Detour sizes its placement search from this: 2 gives half extents of 4 sideways and 3 up and
// down, so add and placeAt snap from further away than setDestination does.
constexpr float kMaxAgentRadius = 2;
// Targets further than this from the mesh are off it.
constexpr float kTargetSearch[3] = {1, 2, 1};
// Below this distance an agent has arrived even with no stopping distance.
constexpr float kArrived = 0.02f;
// Below this horizontal speed the direction of travel is too unsteady to steer the yaw.
constexpr float kTurnSpeedFloor = 0.05f;
constexpr int kMaxPathPolys = 1024;

struct CrowdDeleter {
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

// hasTarget stays set after a halt, so distanceLeft can still measure to the last target; moving
// tells whether a walk is in progress.
struct Agent {
    int index = -1;
    AgentParams params;
    bool moving = false;
    bool hasTarget = false;
    glm::vec3 target{0};
    float yaw = 0;
};

// turnSpeed and stoppingDistance are not handed to Detour; turn and stopIfArrived apply them from
// the Agent record.
dtCrowdAgentParams toDetour(const AgentParams& p) {
    dtCrowdAgentParams d{};
    d.radius = std::max(p.radius, 0.01f);
    d.height = std::max(p.height, 0.01f);
    d.maxAcceleration = std::max(p.acceleration, 0.0f);
    d.maxSpeed = std::max(p.speed, 0.0f);
    // Both ranges grow with the agent: a radius of 0.35 looks for neighbours within 4.2 and for
    // path shortcuts within 10.5.
    d.collisionQueryRange = d.radius * 12;
    d.pathOptimizationRange = d.radius * 30;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    d.obstacleAvoidanceType = 0;
    d.separationWeight = 2;
    return d;
}

glm::vec3 vec(const float* v) {
    return {v[0], v[1], v[2]};
}

float wrapDegrees(float a) {
    // The result lies in [-180, 180): 190 becomes -170, and 180 becomes -180. fmod keeps the sign
    // of its input, so -190 first gives -10 and needs the added 360 to end at 170.
    a = std::fmod(a + 180.0f, 360.0f);
    if (a < 0) a += 360.0f;
    return a - 180.0f;
}

} // namespace

struct NavCrowd::Impl {
    // Declared before the crowd so that it is destroyed after it; the crowd works on this mesh to
    // the end.
    std::shared_ptr<NavMesh> mesh;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    std::unordered_map<AgentId, Agent> agents;
    // Ids count up and are not handed out again, so an id kept after remove finds nothing even
    // when Detour gives its slot to another agent.
    AgentId nextId = 0;

    Agent* find(AgentId id) {
        auto it = agents.find(id);
        return it == agents.end() ? nullptr : &it->second;
    }
    const Agent* find(AgentId id) const {
        auto it = agents.find(id);
        return it == agents.end() ? nullptr : &it->second;
    }

    dtNavMeshQuery& query() const { return *mesh->detourQuery(); }
    // toDetour leaves the filter type at 0, so the searches here accept the same polygons as the
    // agents' own path planning.
    const dtQueryFilter& filter() const { return *crowd->getFilter(0); }

    dtPolyRef nearest(glm::vec3 p, const float* extents, glm::vec3& out) const {
        dtPolyRef ref = 0;
        // A vec3 holds x, y and z in a row, so &p.x serves as Detour's float[3]. With no polygon
        // in reach ref stays 0, which callers test before using out.
        query().findNearestPoly(&p.x, extents, &filter(), &ref, &out.x);
        return ref;
    }

    // The path search's buffer, kept from search to search.
    mutable std::vector<dtPolyRef> pathPolys;

    bool reachable(const dtCrowdAgent& ag, dtPolyRef endRef, glm::vec3 end) const {
        const dtPolyRef startRef = ag.corridor.getFirstPoly();
        if (startRef == 0) return false;
        std::vector<dtPolyRef>& polys = pathPolys;
        polys.resize(kMaxPathPolys);
        int n = 0;
        const dtStatus status =
            query().findPath(startRef, endRef, ag.npos, &end.x, &filter(), polys.data(), &n, kMaxPathPolys);
        // Detour reports success for a partial path too, so only a last polygon equal to endRef
        // proves that the target can be reached. A route longer than the buffer is cut short and
        // counts as unreachable.
        return !dtStatusFailed(status) && n > 0 && polys[static_cast<std::size_t>(n - 1)] == endRef;
    }

    static float pathLeft(const dtCrowdAgent& ag, glm::vec3 target) {
        glm::vec3 from = vec(ag.npos);
        float total = 0;
        for (int i = 0; i < ag.ncorners; ++i) {
            const glm::vec3 c = vec(&ag.cornerVerts[i * 3]);
            total += glm::distance(from, c);
            from = c;
        }
        // Detour keeps just the next few corners. If the last one is not the end of the path, the
        // rest is estimated as a straight line: corners 3 and then 4 further on, with 5 left to
        // the target, give 12.
        const bool reachesEnd = ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
        return reachesEnd ? total : total + glm::distance(from, target);
    }

    void halt(Agent& a) {
        crowd->resetMoveTarget(a.index);
        // Resetting the target alone would let the agent slow down within its acceleration limit;
        // clearing the velocities stops it on the spot.
        dtCrowdAgent* ag = crowd->getEditableAgent(a.index);
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        a.moving = false;
    }

    void stopIfArrived(Agent& a) {
        if (!a.moving) return;
        const dtCrowdAgent& ag = *crowd->getAgent(a.index);
        if (ag.targetState == DT_CROWDAGENT_TARGET_FAILED) {
            halt(a);
            return;
        }
        // While Detour is still planning, the corners may be missing or belong to an earlier path,
        // so arrival is not judged yet.
        if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return;
        if (pathLeft(ag, a.target) <= std::max(a.params.stoppingDistance, kArrived)) halt(a);
    }

    void turn(Agent& a, float dt) const {
        const float* v = crowd->getAgent(a.index)->vel;
        if (v[0] * v[0] + v[2] * v[2] < kTurnSpeedFloor * kTurnSpeedFloor) return;
        const float want = glm::degrees(std::atan2(-v[0], -v[2]));
        // Wrapping the difference picks the short way round: from 170 to -170 it is 20, not -340.
        // At 120 degrees per second and a dt of 0.05 the yaw then moves by 6, to 176.
        const float diff = wrapDegrees(want - a.yaw);
        const float maxTurn = std::max(a.params.turnSpeed, 0.0f) * dt;
        a.yaw = wrapDegrees(a.yaw + std::clamp(diff, -maxTurn, maxTurn));
    }
};

NavCrowd::NavCrowd(std::shared_ptr<NavMesh> mesh, int maxAgents) : impl_(std::make_unique<Impl>()) {
    impl_->mesh = std::move(mesh);
    if (!impl_->mesh) {
        Log::warning("nav: a crowd needs a navigation mesh");
        return;
    }
    impl_->crowd.reset(dtAllocCrowd());
    if (!impl_->crowd ||
        !impl_->crowd->init(std::max(maxAgents, 1), kMaxAgentRadius, impl_->mesh->detourMesh())) {
        Log::warning("nav: cannot create the crowd");
        // A null crowd is the one mark of failure: add then returns -1, no id gets a record, and
        // the methods that look up an id stop there.
        impl_->crowd.reset();
    }
}

// Defined where Impl is complete, as unique_ptr needs to delete it.
NavCrowd::~NavCrowd() = default;

AgentId NavCrowd::add(glm::vec3 pos, const AgentParams& params) {
    if (!impl_->crowd) return -1;
    glm::vec3 at{0};
    // Detour would take an agent off the mesh but leave it unable to walk, so the place is checked
    // here and the snapped point is passed on.
    if (impl_->nearest(pos, impl_->crowd->getQueryHalfExtents(), at) == 0) {
        Log::warning("nav: cannot place an agent off the navigation mesh");
        return -1;
    }
    const dtCrowdAgentParams p = toDetour(params);
    const int index = impl_->crowd->addAgent(&at.x, &p);
    if (index < 0) {
        Log::warning("nav: the crowd is full");
        return -1;
    }
    const AgentId id = impl_->nextId++;
    Agent& a = impl_->agents[id];
    a.index = index;
    a.params = params;
    return id;
}

void NavCrowd::remove(AgentId id) {
    const Agent* a = impl_->find(id);
    if (!a) return;
    impl_->crowd->removeAgent(a->index);
    impl_->agents.erase(id);
}

bool NavCrowd::setDestination(AgentId id, glm::vec3 target) {
    Agent* a = impl_->find(id);
    if (!a) return false;
    glm::vec3 end{0};
    const dtPolyRef ref = impl_->nearest(target, kTargetSearch, end);
    // Nothing has been written yet, so a refused target leaves the present walk going.
    if (ref == 0 || !impl_->reachable(*impl_->crowd->getAgent(a->index), ref, end)) return false;
    if (!impl_->crowd->requestMoveTarget(a->index, ref, &end.x)) return false;
    a->moving = true;
    a->hasTarget = true;
    // The snapped point is kept, so distances are measured to a place on the mesh.
    a->target = end;
    return true;
}

void NavCrowd::stop(AgentId id) {
    if (Agent* a = impl_->find(id)) impl_->halt(*a);
}

void NavCrowd::setSpeed(AgentId id, float speed) {
    Agent* a = impl_->find(id);
    if (!a) return;
    AgentParams p = a->params;
    p.speed = speed;
    setParams(id, p);
}

void NavCrowd::setParams(AgentId id, const AgentParams& params) {
    Agent* a = impl_->find(id);
    if (!a) return;
    a->params = params;
    const dtCrowdAgentParams p = toDetour(params);
    impl_->crowd->updateAgentParameters(a->index, &p);
}

const AgentParams* NavCrowd::params(AgentId id) const {
    const Agent* a = impl_->find(id);
    return a ? &a->params : nullptr;
}

void NavCrowd::update(float dt) {
    // Written this way round, the test also rejects NaN. A step of zero leaves positions and yaws
    // as they are.
    if (!impl_->crowd || !(dt > 0)) return;
    impl_->crowd->update(dt, nullptr);
    for (auto& [id, a] : impl_->agents) {
        // Arrival comes first: halt clears the velocity, so turn leaves the yaw of an agent that
        // has just stopped alone.
        impl_->stopIfArrived(a);
        impl_->turn(a, dt);
    }
}

glm::vec3 NavCrowd::position(AgentId id) const {
    const Agent* a = impl_->find(id);
    return a ? vec(impl_->crowd->getAgent(a->index)->npos) : glm::vec3(0);
}

glm::vec3 NavCrowd::velocity(AgentId id) const {
    const Agent* a = impl_->find(id);
    return a ? vec(impl_->crowd->getAgent(a->index)->vel) : glm::vec3(0);
}

float NavCrowd::distanceLeft(AgentId id) const {
    const Agent* a = impl_->find(id);
    if (!a || !a->hasTarget) return 0;
    const dtCrowdAgent& ag = *impl_->crowd->getAgent(a->index);
    if (!a->moving) return glm::distance(vec(ag.npos), a->target);
    return Impl::pathLeft(ag, a->target);
}

bool NavCrowd::hasPath(AgentId id) const {
    const Agent* a = impl_->find(id);
    return a && a->moving;
}

float NavCrowd::heading(AgentId id) const {
    const Agent* a = impl_->find(id);
    return a ? a->yaw : 0;
}

glm::quat NavCrowd::rotation(AgentId id) const {
    return glm::angleAxis(glm::radians(heading(id)), glm::vec3(0, 1, 0));
}

void NavCrowd::setHeading(AgentId id, float degrees) {
    if (Agent* a = impl_->find(id)) a->yaw = wrapDegrees(degrees);
}

void NavCrowd::placeAt(AgentId id, glm::vec3 pos) {
    Agent* a = impl_->find(id);
    if (!a) return;
    glm::vec3 at{0};
    // Checked before the old agent is removed, so a failed placement leaves it where it was.
    if (impl_->nearest(pos, impl_->crowd->getQueryHalfExtents(), at) == 0) {
        Log::warning("nav: cannot place an agent off the navigation mesh");
        return;
    }
    // The crowd has no teleport: the agent is placed again.
    impl_->crowd->removeAgent(a->index);
    const dtCrowdAgentParams p = toDetour(a->params);
    // The removal has just freed a slot, so there is room even in a full crowd. The index may
    // change, while the id, yaw and target in the record stay.
    a->index = impl_->crowd->addAgent(&at.x, &p);
    if (!a->moving) return;
    glm::vec3 end{0};
    // The new Detour agent knows no target, so a walk in progress is requested again. If that is
    // refused the walk ends, but the target is kept for distanceLeft.
    const dtPolyRef ref = impl_->nearest(a->target, kTargetSearch, end);
    if (ref == 0 || !impl_->crowd->requestMoveTarget(a->index, ref, &end.x)) a->moving = false;
}

int NavCrowd::agentCount() const {
    return static_cast<int>(impl_->agents.size());
}

} // namespace engine
