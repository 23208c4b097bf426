/*
 * Ties an object to an agent in a NavCrowd: commands go to the crowd, and the crowd's position and
 * rotation are copied back onto the object. The link is a surface reference plus an agent id.
 * Commands go through crowd(), which may look for a surface and bake it first, while the const
 * queries go through joinedCrowd(), which takes the link as it is.
 */
#include "engine/nav/nav_agent.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/nav/nav_area.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {

std::string describe(Vec3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

// Heading about +y in degrees, 0 facing -z, as the crowd counts it.
float yawOf(Vec3 forward) {
    // Both signs are flipped so that a forward of -z gives 0; +x gives -90.
    return glm::degrees(std::atan2(-forward.x, -forward.z));
}

} // namespace

bool NavAgent::setDestination(Vec3 target) {
    NavCrowd* c = crowd();
    if (!c) {
        Log::warning("Agent '" + object().name() + "' has no navigation mesh");
        return false;
    }
    if (!c->setDestination(id_, target)) {
        Log::warning("Agent '" + object().name() + "' cannot reach " + describe(target));
        return false;
    }
    destination_ = target;
    hasDestination_ = true;
    // A new destination also ends a stop, so no resume is needed after it.
    stopped_ = false;
    return true;
}

float NavAgent::distanceLeft() const {
    const NavCrowd* c = joinedCrowd();
    return c ? c->distanceLeft(id_) : 0.0f;
}

bool NavAgent::hasPath() const {
    const NavCrowd* c = joinedCrowd();
    return c && c->hasPath(id_);
}

Vec3 NavAgent::velocity() const {
    const NavCrowd* c = joinedCrowd();
    return c ? c->velocity(id_) : Vec3(0.0f);
}

void NavAgent::setStopped(bool stopped) {
    stopped_ = stopped;
    NavCrowd* c = crowd();
    if (!c) return;
    // Stopping discards the crowd's move target, so resuming has to request the stored destination
    // again.
    if (stopped)
        c->stop(id_);
    else if (hasDestination_)
        c->setDestination(id_, destination_);
}

void NavAgent::setSpeed(float value) {
    // Stored even without a crowd, because params() reads the field when the agent joins later.
    speed = value;
    if (NavCrowd* c = crowd()) c->setSpeed(id_, value);
}

void NavAgent::placeAt(Vec3 position) {
    NavCrowd* c = crowd();
    if (!c) {
        Log::warning("Agent '" + object().name() + "' has no navigation mesh");
        return;
    }
    c->placeAt(id_, position);
    follow(*c);
}

void NavAgent::onActivate() {
    findSurface();
}

void NavAgent::findSurface() {
    // An id from a surface that has gone (with its scene) means nothing to the next one.
    id_ = -1;
    if (NavArea* s = NavArea::current(world())) {
        surface_ = Ref<NavArea>(std::static_pointer_cast<NavArea>(s->shared_from_this()));
        // If the surface already has its crowd, attach joins this agent at once; its test for a
        // negative id relies on the reset above.
        s->attach(*this);
    }
}

void NavAgent::onDeactivate() {
    // detach needs id_ to take the agent out of the crowd, so it runs before the link is cleared.
    if (NavArea* s = surface_.get()) s->detach(*this);
    surface_.reset();
    id_ = -1;
}

AgentParams NavAgent::params() const {
    AgentParams p;
    p.radius = radius;
    p.height = height;
    p.speed = speed;
    p.acceleration = acceleration;
    p.turnSpeed = turnSpeed;
    p.stoppingDistance = stoppingDistance;
    return p;
}

NavCrowd* NavAgent::crowd() {
    if (!isLive()) return nullptr;
    // The surface may have come after this agent was enabled.
    if (!surface_) findSurface();
    NavArea* s = surface_.get();
    // ensureBuilt may itself join this agent, so id_ is tested after it. The id can still be
    // negative when the agent is off the mesh or the crowd is full.
    if (!s || !s->ensureBuilt() || id_ < 0) return nullptr;
    return s->crowd();
}

const NavCrowd* NavAgent::joinedCrowd() const {
    const NavArea* s = surface_.get();
    return s && id_ >= 0 ? s->crowd() : nullptr;
}

void NavAgent::joinCrowd(NavCrowd& crowd) {
    id_ = crowd.add(object().position(), params());
    if (id_ < 0) return;
    // A new crowd agent has yaw 0. Without handing over the object's heading first, follow would
    // turn the object to face -z.
    crowd.setHeading(id_, yawOf(object().forward()));
    follow(crowd);
}

void NavAgent::follow(const NavCrowd& crowd) {
    if (id_ < 0) return;
    object().setPosition(crowd.position(id_));
    object().setRotation(crowd.rotation(id_));
}

} // namespace engine
