#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

#include <memory>

namespace crater {

// A holder that registers the first T created; later ones remove their scene object. T names itself
// in kTypeName.
template <class T> class singleton : public engine::Component {
  public:
    inline static engine::Ref<T> m_instance;

    bool DontDestroy = false;

    // The registered instance, found in the loaded scenes or created on first use.
    static T* instance();

  protected:
    void onCreate() override;
};

template <class T> T* singleton<T>::instance() {
    if (T* held = m_instance.get()) return held;
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    if (T* found = world->findComponent<T>()) {
        m_instance = found->object().template getComponentRef<T>();
        return found;
    }
    engine::Object& holder = world->createObject(T::kTypeName);
    holder.addComponent<T>();
    m_instance = holder.getComponentRef<T>();
    return m_instance.get();
}

template <class T> void singleton<T>::onCreate() {
    if (m_instance) {
        object().destroy();
        return;
    }
    m_instance = object().template getComponentRef<T>();
    if (!DontDestroy) return;
    object().setParent(nullptr);
    world().keepAcrossScenes(object());
}

} // namespace crater
