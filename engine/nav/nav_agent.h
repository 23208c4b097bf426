#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/nav/nav_crowd.h"

namespace engine {

class NavArea;

// Walks its object over the scene's NavArea. While on the mesh the agent owns the object's
// position and heading: move it with placeAt, not by setting the position.
class NavAgent : public Component {
  public:
    float speed = 3.0f;
    float acceleration = 12.0f;
    float turnSpeed = 240.0f; // degrees per second
    float stoppingDistance = 0.0f;
    float radius = 0.35f;
    float height = 1.8f;

    // False, with a warning and nothing changed, when there is no mesh or the target cannot be reached.
    bool setDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    // Along the path to the destination; 0 without one.
    float distanceLeft() const;
    bool hasPath() const;
    Vec3 velocity() const;
    bool isStopped() const { return stopped_; }
    // Stopping halts the walk; resuming walks on to the destination.
    void setStopped(bool stopped);
    void stop() { setStopped(true); }
    void resume() { setStopped(false); }
    void setSpeed(float value);
    // Puts the agent (and its object) at the nearest mesh point; a walk in progress carries on from there.
    void placeAt(Vec3 position);
    bool onMesh() const { return id_ >= 0 && surface_.get() != nullptr; }

  protected:
    void onActivate() override;
    void onDeactivate() override;

  private:
    friend class NavArea;
    AgentParams params() const;
    void findSurface();
    // The crowd the agent walks in, baking the surface if needed; null when there is none.
    NavCrowd* crowd();
    const NavCrowd* joinedCrowd() const;
    void joinCrowd(NavCrowd& crowd);
    void follow(const NavCrowd& crowd);

    Ref<NavArea> surface_;
    AgentId id_ = -1;
    Vec3 destination_{0.0f};
    bool hasDestination_ = false;
    bool stopped_ = false;
};

} // namespace engine
