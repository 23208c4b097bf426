#pragma once

#include "engine/core/delayed_call.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;
class World;
class Time;

struct CollisionContact {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
};

// What a contact callback receives: the other object and the contact points, normals pointing
// from the other object towards this one.
struct Collision {
    Ref<Object> other;
    std::vector<CollisionContact> contacts;
};

// Behaviour attached to a scene object. The lifecycle (see docs/lifecycle.md):
// onCreate when the object is first active, onActivate/onDeactivate as it becomes active and enabled,
// onFirstFrame before its first onFrame, onFrame every frame, onPhysicsStep every physics step,
// onRemove when it goes.
class Component : public std::enable_shared_from_this<Component>, public Lifetime {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    World& world() const;
    Time& time() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isLive() const;
    bool hasStarted() const { return started_; }

    // Timed sequences: run now until their first wait; end with this component.
    TaskId startSequence(Sequence sequence);
    void stopSequence(TaskId id);
    void stopAllSequences();

    // Delayed calls after seconds of game time, optionally repeating; dropped with this component.
    TaskId callLater(DelayedCall fn, float delay);
    TaskId callRepeating(DelayedCall fn, float delay, float repeat);
    template <class T> TaskId callLater(void (T::*method)(), float delay) {
        return callLater([this, method] { (static_cast<T*>(this)->*method)(); }, delay);
    }
    template <class T> TaskId callRepeating(void (T::*method)(), float delay, float repeat) {
        return callRepeating([this, method] { (static_cast<T*>(this)->*method)(); }, delay, repeat);
    }
    void cancelCall(TaskId id);
    void cancelAllCalls();
    bool hasPendingCalls() const;

    // Physics callbacks, raised by the physics system after each step.
    virtual void onContactBegin(const Collision&) {}
    virtual void onContactStay(const Collision&) {}
    virtual void onContactEnd(const Collision&) {}
    virtual void onOverlapBegin(Object&) {}
    virtual void onOverlapStay(Object&) {}
    virtual void onOverlapEnd(Object&) {}

    // Set by the registry when the component was made from data; empty otherwise.
    const std::string& typeName() const { return typeName_; }
    void setTypeName(std::string name) { typeName_ = std::move(name); }

  protected:
    virtual void onCreate() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void onFirstFrame() {}
    // The base versions tell the frame loop that this component has no such step, so it stops calling.
    virtual void onFrame() { hasUpdate_ = false; }
    virtual void onPhysicsStep() { hasFixedUpdate_ = false; }
    virtual void onRemove() {}

  private:
    friend class World;
    friend class Object;
    friend class Scheduler;

    // Calls onFrame for list[i] and the entries after it that share its run, up to n; returns where
    // that stretch ends. addComponent<T> gives its component the run made for T, which calls T's own
    // onFrame by name where it may (public in T, or not overridden), so the compiler can inline it.
    // The others, and components of types not known when attached (made from data), get the run of
    // Component, which calls through the vtable.
    using FrameRun = std::size_t (*)(const std::vector<Component*>& list, std::size_t i, std::size_t n,
                                     bool& drop);
    template <class T>
    static std::size_t runFrames(const std::vector<Component*>& list, std::size_t i, std::size_t n,
                                 bool& drop);
    void markDestroyed() {
        Lifetime::markDestroyed();
        ready_ = false;
    }

    // The frame loop reads these for every component: they follow the destroyed mark, with the frame
    // run after them, in the component's first cache line (its block starts with the shared count's
    // 24 bytes, so that line ends with the frame run).
    bool enabled_ = true;
    bool created_ = false;
    bool pendingStart_ = false;
    bool enabledCalled_ = false;
    bool hasUpdate_ = true;
    bool hasFixedUpdate_ = true;
    bool ready_ = false; // started, enabled (onActivate called) and not destroyed: the loops' one test
    FrameRun frameRun_ = &runFrames<Component>;
    Object* object_ = nullptr;             // the object owns its components
    std::uint32_t firstTask_ = UINT32_MAX; // the scheduler's list of this component's tasks
    std::uint32_t startSlot_ = 0;          // its place in the world's list of pending starts
    bool started_ = false;                 // read when it wakes and starts only
    std::string typeName_;
};

template <class T>
std::size_t Component::runFrames(const std::vector<Component*>& list, std::size_t i, std::size_t n,
                                 bool& drop) {
    bool allKeep = true;
    for (; i < n; ++i) {
        Component* c = list[i];
        if (c->frameRun_ != &runFrames<T>) break;
        if (!c->ready_) continue;
        // T is then the component's own type: no override below it.
        if constexpr (!std::is_same_v<T, Component> && requires(T & t) { t.T::onFrame(); })
            static_cast<T*>(c)->T::onFrame();
        else
            c->onFrame();
        allKeep = allKeep && c->hasUpdate_;
    }
    drop = drop || !allKeep;
    return i;
}

} // namespace engine
