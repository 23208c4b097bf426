#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_mesh.h"

#include <memory>
#include <vector>

namespace engine {

class NavAgent;

// The walkable ground of a scene and the crowd walking it. The mesh is baked once, on the surface's first
// frame or when an agent first needs it, from the world-space shapes of every active, solid, static
// BoxShape and MeshShape (no RigidBody) on the layers of includeLayers; the same shapes are the
// obstacles, since the bake leaves their steep sides and tops too high to climb unwalkable. Convex mesh
// colliders count as their bounding box. The crowd steps once per frame on game time.
class NavArea : public Component {
  public:
    // Layer mask of the colliders baked; -1: every layer.
    int includeLayers = -1;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float agentHeight = 1.8f;
    float agentRadius = 0.35f;
    float agentMaxClimb = 0.3f;
    float agentMaxSlope = 40.0f; // degrees
    int maxAgents = 64;

    // The active surface of the world; null when it has none.
    static NavArea* current(World& world);

    // Bakes on the first call; later calls return what that bake gave. False (logged) when nothing
    // walkable was found.
    bool ensureBuilt();
    bool isBuilt() const { return crowd_ != nullptr; }
    const NavMesh* mesh() const { return mesh_.get(); }
    NavCrowd* crowd() const { return crowd_.get(); }

  protected:
    void onFirstFrame() override;
    void onFrame() override;

  private:
    friend class NavAgent;
    // Agents join when enabled; they enter the crowd once the mesh exists.
    void attach(NavAgent& agent);
    void detach(NavAgent& agent);
    NavBuildSettings buildSettings() const;

    std::shared_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<Ref<NavAgent>> agents_;
    bool bakeTried_ = false;
};

} // namespace engine
