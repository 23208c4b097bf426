#pragma once

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

#include <memory>
#include <mutex>
#include <string>

namespace crater {

// A lazily found or created instance of T, one per type, guarded by a per-type lock. Once any T is
// destroyed the type is quitting and every request answers absent. T names itself in kTypeName.
template <class T> class Singleton : public engine::Component {
  public:
    inline static engine::Ref<T> _instance;
    inline static std::recursive_mutex _lock;
    inline static bool applicationIsQuitting = false;

    // The held instance, found in the loaded scenes or created on first use; null once quitting.
    static T* Instance();

  protected:
    void onCreate() override { watchWorld(world()); }
    void onRemove() override {
        watchWorld(world());
        applicationIsQuitting = true;
    }

  private:
    static T* adopt(engine::World& world);
    static T* create(engine::World& world);
    // The type's state belongs to one world; it is cleared when that world goes.
    static void watchWorld(engine::World& world);

    inline static engine::World* watched_ = nullptr;
};

template <class T> T* Singleton<T>::Instance() {
    const std::string name = T::kTypeName;
    if (applicationIsQuitting) {
        engine::Log::warning("[Singleton] Instance '" + name +
                             "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard guard(_lock);
    if (T* held = _instance.get()) return held;
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    watchWorld(*world);
    return adopt(*world);
}

template <class T> T* Singleton<T>::adopt(engine::World& world) {
    T* found = world.findComponent<T>();
    _instance = found ? found->object().template getComponentRef<T>() : engine::Ref<T>();
    if (world.findComponents<T>().size() > 1) {
        engine::Log::error("[Singleton] Something went really wrong  - there should never be more than 1 "
                           "singleton! Reopening the scene might fix it.");
        return _instance.get();
    }
    if (!found) return create(world);
    engine::Log::info("[Singleton] Using instance already created: " + found->object().name());
    return _instance.get();
}

template <class T> T* Singleton<T>::create(engine::World& world) {
    const std::string name = T::kTypeName;
    engine::Object& holder = world.createObject("(singleton) " + name);
    holder.addComponent<T>();
    _instance = holder.getComponentRef<T>();
    world.keepAcrossScenes(holder);
    engine::Log::info("[Singleton] An instance of " + name + " is needed in the scene, so '" + holder.name() +
                      "' was created and kept across scene changes.");
    return _instance.get();
}

template <class T> void Singleton<T>::watchWorld(engine::World& world) {
    if (watched_ == &world) return;
    watched_ = &world;
    world.addResetHook([] {
        _instance.reset();
        applicationIsQuitting = false;
        watched_ = nullptr;
    });
}

} // namespace crater
