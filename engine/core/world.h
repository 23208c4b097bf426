#pragma once

#include "engine/core/component.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/object.h"
#include "engine/core/pool.h"
#include "engine/core/scene.h"
#include "engine/core/scheduler.h"
#include "engine/core/system.h"
#include "engine/core/time.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

// Progress of a background scene load: the share of its two steps (build, then activate) done.
struct BackgroundLoad {
    std::string sceneName;
    float progress = 0.0f;
    bool done = false;
};

// The running game: scenes and their objects, the clocks, the frame loop and the engine systems.
class World {
  public:
    // Builds the named scene's root objects, detached; false (after logging why) when it cannot.
    using SceneBuilder =
        std::function<bool(World&, const std::string& name, std::vector<std::shared_ptr<Object>>& roots)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game runs in (the most recently made one that still exists).
    static World* current();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    // The screen (window or virtual) in pixels.
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    Scheduler& scheduler() { return scheduler_; }
    // Where this world's objects, components and their lists are made.
    const Pool& pool() const { return pool_; }
    MainThreadQueue& mainThread() { return mainThread_; }

    // Objects.
    std::shared_ptr<Object> makeDetached(std::string name);
    Object& createObject(std::string name, Object* parent = nullptr);
    void keepAcrossScenes(Object& object);
    void destroy(Object& object);
    void destroy(Object& object, float delaySeconds);
    void destroy(Component& component);

    // Searches over the loaded scenes. Only active objects are found unless said otherwise.
    std::vector<Object*> findAllTagged(std::string_view tag) const;
    // The same into the caller's list (cleared first): a list kept from frame to frame allocates once.
    void findAllTagged(std::string_view tag, std::vector<Object*>& out) const;
    Object* findTagged(std::string_view tag) const;
    Object* find(std::string_view nameOrPath) const;
    // Components of a type (and its subtypes), in attach order. The world keeps a list per type once
    // a type is asked for, so these cost what the type's own components cost, not a scan of the world.
    template <class T> std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachComponent<T>([&out](T& t) { out.push_back(&t); }, includeInactive);
        return out;
    }
    template <class T> T* findComponent(bool includeInactive = false) const {
        for (Component* c : typeList<T>())
            if (isFindable(*c, includeInactive)) return cast<T>(c);
        return nullptr;
    }
    // Calls fn(T&) for each; components attached meanwhile wait for the next call.
    template <class T, class F> void forEachComponent(F&& fn, bool includeInactive = false) const {
        const auto& list = typeList<T>();
        std::size_t n = list.size();
        for (std::size_t i = 0; i < n; ++i)
            if (Component* c = list[i]; isFindable(*c, includeInactive)) fn(*cast<T>(c));
    }
    std::size_t objectCount() const { return objectCount_; }

    // Scenes.
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }
    std::vector<Scene*> loadedScenes() const;
    void setSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
    void setSceneActivatedHook(std::function<void(const std::string&)> hook) { sceneHook_ = std::move(hook); }
    // Replaces the active scene at the end of this frame; objects marked to survive stay.
    void loadScene(std::string name);
    std::shared_ptr<BackgroundLoad> loadSceneInBackground(std::string name);
    // Loads the first scene at once (before the first frame).
    bool loadFirstScene(const std::string& name);

    // One frame: realDelta seconds of real time pass.
    void step(double realDelta);

    // Systems, stepped in the order added.
    template <class T> T& addSystem(std::shared_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T> T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Runs when this world goes: static instances of game types reset here.
    void addResetHook(std::function<void()> hook) { resetHooks_.push_back(std::move(hook)); }

  private:
    friend class Object;
    friend class Component;
    friend class Scene;

    bool isFindable(const Component& c, bool includeInactive) const;
    // One list per component type asked for; the slot of a type is the same in every world.
    struct TypeList {
        bool (*matches)(const Component*) = nullptr;
        std::vector<Component*> items;
    };
    static std::size_t nextTypeSlot();
    template <class T> static std::size_t typeSlot() {
        static const std::size_t slot = nextTypeSlot();
        return slot;
    }
    template <class T> static T* cast(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }
    template <class T> const std::vector<Component*>& typeList() const {
        replaceFreed();
        std::size_t slot = typeSlot<T>();
        if (slot >= typeLists_.size()) typeLists_.resize(slot + 1);
        TypeList& list = typeLists_[slot];
        if (!list.matches) {
            list.matches = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
            fillTypeList(list);
        }
        return list.items;
    }
    void fillTypeList(TypeList& list) const;
    void componentAttached(Component& c);
    void objectMarked(Object& object);
    void componentFreed(Component& c);
    void replaceFreed() const {
        if (!freed_.empty()) replaceAllFreed();
    }
    void replaceAllFreed() const;
    template <class Fate, class Ahead> void rewriteLists(Fate fate, Ahead ahead);
    // Addresses looked up without reading what they point at.
    class AddressSet {
      public:
        void assign(const std::vector<Component*>& items);
        bool contains(const Component* c) const;

      private:
        std::size_t home(const Component* c) const;
        std::vector<const Component*> slots_;
        unsigned shift_ = 0;
    };
    struct Follower {
        std::vector<Component*>* list;
        std::size_t read = 0;
        std::size_t kept = 0;
    };
    void objectFreeing() { ++freeing_; }
    void objectFreed() {
        if (--freeing_ == 0) replaceFreed();
    }
    void wake(Component& c);
    void sleep(Component& c);
    void tagAdd(Object& o);
    void tagRemove(Object& o);
    void runStarts();
    void dropPendingStart(Component& c);
    void runUpdates();
    void runFixedStep();
    void flushDestroyed();
    void sweepGone();
    // The parents and scenes a round's destroyed objects leave.
    // A round's marks carry its number, so a flush run from a callback never takes the marks of
    // the round around it for its own.
    struct Unlinking {
        std::uint64_t round = 0;
        std::vector<Object*> parents;
        bool roots = false;
    };
    void markUnlinked(Object& o, Unlinking& sweep);
    void unlink(const Unlinking& sweep, const std::vector<std::shared_ptr<Object>>& objects,
                std::span<std::shared_ptr<Object>> held);
    void finalizeRound(const std::vector<std::shared_ptr<Object>>& objects,
                       std::span<std::shared_ptr<Object>> held);
    // An object changed parent or scene.
    void objectMoved() { ++moves_; }
    void finalizeComponent(Component& c);
    void finalizeTree(Object& o);
    void applySceneChange();
    bool buildScene(const std::string& name, std::vector<std::shared_ptr<Object>>& roots);
    void swapScene(const std::string& name, std::vector<std::shared_ptr<Object>> roots);
    void collectTree(Object& o, std::vector<Object*>& out) const;

    Pool pool_; // first: it outlives every object of the world
    Time time_;
    Vec2 screenSize_{1280.0f, 720.0f};
    Scheduler scheduler_;
    MainThreadQueue mainThread_;
    std::unique_ptr<Scene> persistentScene_;
    std::unique_ptr<Scene> activeScene_;
    std::vector<std::shared_ptr<System>> systems_;
    std::vector<Component*> components_;    // every live component, in attach order; owned by objects
    std::vector<Component*> updaters_;      // those with an every-frame step
    std::vector<Component*> fixedUpdaters_; // those with an every-physics-step step
    mutable std::vector<TypeList> typeLists_;
    std::vector<Component*> pendingStarts_; // empty entries for those gone before their turn
    std::vector<std::shared_ptr<Object>> pendingObjects_;
    std::vector<std::shared_ptr<Component>> pendingComponents_;
    std::vector<std::shared_ptr<Object>> heldSpare_; // a flush's list of the scenes' holds, kept
    bool componentsDirty_ = false;
    Component tombstone_;                   // stands in the lists for freed components until the next flush
    mutable std::vector<Component*> freed_; // freed while a tree goes; still in the lists
    std::vector<Component*> finalized_;     // finalised since the lists were last swept
    mutable AddressSet addresses_;          // of the freed or the finalised; kept, so it allocates once
    std::vector<Follower> followers_;       // the same
    int freeing_ = 0;                       // objects being freed, nested
    // Looked up by string_view without making a string.
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<Object*>, TagHash, std::equal_to<>> tags_;
    std::size_t objectCount_ = 0;
    std::uint64_t moves_ = 0;
    std::uint64_t rounds_ = 0;
    double fixedAccumulator_ = 0.0;
    SceneBuilder builder_;
    std::function<void(const std::string&)> sceneHook_;
    std::string pendingScene_;
    struct PendingAsync {
        std::shared_ptr<BackgroundLoad> op;
        std::vector<std::shared_ptr<Object>> roots;
        bool built = false;
    };
    std::unique_ptr<PendingAsync> pendingAsync_;
    std::vector<std::function<void()>> resetHooks_;
    World* previous_ = nullptr;
};

} // namespace engine
