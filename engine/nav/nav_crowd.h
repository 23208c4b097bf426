#pragma once

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/nav/nav_mesh.h"

namespace engine {

using AgentId = int; // -1: none

struct AgentParams {
    float radius = 0.4f;
    float height = 2;
    float speed = 3.5f;
    float acceleration = 8;
    float turnSpeed = 120; // degrees per second
    float stoppingDistance = 0;
};

// Agents walking a NavMesh, steering around each other. Operations on unknown ids do nothing.
class NavCrowd {
  public:
    explicit NavCrowd(std::shared_ptr<NavMesh> mesh, int maxAgents = 64);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Returns -1 and logs a warning when pos is off the mesh or the crowd is full.
    AgentId add(glm::vec3 pos, const AgentParams& params);
    void remove(AgentId id);

    // False, changing nothing, when the target is off the mesh or cannot be reached.
    bool setDestination(AgentId id, glm::vec3 target);
    void stop(AgentId id);
    void setSpeed(AgentId id, float speed);
    void setParams(AgentId id, const AgentParams& params);
    const AgentParams* params(AgentId id) const;

    // dt in game time, so agents follow the time scale.
    void update(float dt);

    glm::vec3 position(AgentId id) const;
    glm::vec3 velocity(AgentId id) const;
    // Along the path; straight-line to the target once stopped.
    float distanceLeft(AgentId id) const;
    bool hasPath(AgentId id) const;
    // Yaw in degrees about +y; 0 faces -z. Turns towards the velocity at the agent's angular speed.
    float heading(AgentId id) const;
    glm::quat rotation(AgentId id) const;
    void setHeading(AgentId id, float degrees);
    // Moves the agent to the nearest mesh point; a walk in progress carries on from there.
    void placeAt(AgentId id, glm::vec3 pos);
    int agentCount() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
