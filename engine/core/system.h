#pragma once

namespace engine {

class World;

// An engine service stepped by the frame loop (input, interface, physics, tweens, audio...).
// Each hook runs at a fixed point of the frame; see docs/lifecycle.md.
class System {
  public:
    virtual ~System() = default;
    virtual void beginFrame(World&) {}       // after input is gathered, before physics
    virtual void fixedStep(World&, float) {} // after the components' physics steps
    virtual void lateFrame(World&) {}        // after sequences and delayed calls
    virtual void endFrame(World&) {}         // after destruction and scene changes
    // When an object is destroyed: it counts as gone from here on; its memory goes at the end of the frame.
    virtual void objectDestroyed(World&, class Object&) {}
    // When a component goes on its own (destroyed, or freed with a detached object).
    virtual void componentDestroyed(World&, class Component&) {}
    virtual void sceneChanged(World&) {}
};

} // namespace engine
