#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/pool.h"
#include "engine/core/ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class World;

// The layout box of an interface object, relative to its parent's box.
struct UiRect {
    Vec2 anchorFrom{0.5f, 0.5f};
    Vec2 anchorTo{0.5f, 0.5f};
    Vec2 origin{0.5f, 0.5f};
    Vec2 offset{0.0f, 0.0f};
    Vec2 extraSize{100.0f, 100.0f};
};

// A scene object: name, tag, layer, active flag, transform, components and ordered children.
// Objects are made by World::createObject or the scene loader and owned by their parent or scene;
// they, their components and their lists live in the world's pool.
class Object : public std::enable_shared_from_this<Object>, public Lifetime {
  public:
    using Children = std::vector<std::shared_ptr<Object>, PoolAllocator<std::shared_ptr<Object>>>;
    using Components = std::vector<std::shared_ptr<Component>, PoolAllocator<std::shared_ptr<Component>>>;

    Object(World& world, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& world() const { return world_; }
    Scene* scene() const { return scene_; }
    // Unique for the whole run, never reused (unlike addresses).
    std::uint64_t serial() const { return serial_; }
    Ref<Object> ref() { return Ref<Object>(shared_from_this()); }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool hasTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeOwn() const { return activeOwn_; }
    bool activeInTree() const { return activeInTree_; }
    void setActive(bool active);

    // Transform. Positions and rotations are world values unless named local.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        worldChanged();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        localRotation_ = glm::normalize(q);
        worldChanged();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        worldChanged();
    }
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 degrees);
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const;
    Vec3 worldScale() const;
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 toWorld(Vec3 local) const;
    Vec3 toLocal(Vec3 world) const;
    // Turns by Euler degrees about the object's own axes.
    void rotateSelf(Vec3 degrees);
    void lookAt(Vec3 target, Vec3 up = kUp);

    // Interface layout; present on interface objects only.
    bool hasRect() const { return rect_ != nullptr; }
    UiRect& rect();
    const UiRect* rectIfAny() const { return rect_.get(); }

    // Hierarchy.
    Object* parent() const { return parent_; }
    void setParent(Object* newParent, bool keepWorldPosition = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Object* child(int index) const;
    const Children& children() const { return children_; }
    int indexInParent() const;
    Object* findChild(std::string_view name) const;
    // A direct child of that name first; otherwise each child's subtree, in child order.
    Object* findDescendant(std::string_view name) const;
    // A path of child names separated by '/', relative to this object.
    Object* findPath(std::string_view path) const;
    std::string path() const;
    Object& root();

    // Components.
    template <class T, class... Args> T& addComponent(Args&&... args) {
        auto c = std::allocate_shared<T>(PoolAllocator<T>(pool()), std::forward<Args>(args)...);
        T& ref = *c;
        ref.frameRun_ = &Component::runFrames<T>;
        attachComponent(std::move(c));
        return ref;
    }
    void attachComponent(std::shared_ptr<Component> component);
    // The world's pool, which components of this object are best made in.
    const Pool& pool() const;
    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
        return nullptr;
    }
    template <class T> Ref<T> getComponentRef() const {
        for (auto& c : components_)
            if (auto t = std::dynamic_pointer_cast<T>(c); t && !c->isDestroyed()) return Ref<T>(t);
        return {};
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
        return out;
    }
    template <class T> T* findComponentBelow(bool includeInactive = false) const;
    template <class T> std::vector<T*> findComponentsBelow(bool includeInactive = false) const;
    const Components& components() const { return components_; }

    // Marks the object and its subtree destroyed now; they go at the end of the frame.
    void destroy();
    void destroy(float delaySeconds);

  private:
    friend class World;
    friend class Scene;

    void updateActiveInTree(bool parentActive);
    void removeChild(Object* child);
    void setSceneRecursive(Scene* scene);
    // World values are kept from the last time they were asked for. A change marks this object and
    // its subtree stale; a stale object's subtree is all stale, so marking again stops at once.
    void worldChanged() {
        if (!worldStale_) markWorldStale();
    }
    void markWorldStale();
    void refreshWorld() const {
        if (worldStale_) computeWorld();
    }
    void computeWorld() const;

    // What a flush reads of each object comes first, in its first two cache lines: the flags in the
    // destroyed mark's padding, the flush's marks, the links, the lists. The transform follows.
    bool activeOwn_ = true;
    bool activeInTree_ = false;
    mutable bool worldStale_ = true;
    std::uint64_t unlinkRound_ = 0; // the flush round taking it out of its parent or scene
    std::uint64_t sweepRound_ = 0;  // the flush round taking some of its children out
    World& world_;
    Scene* scene_ = nullptr;   // the scene holding this object's root; null while detached
    Object* parent_ = nullptr; // the parent owns this object, so it outlives it
    Children children_;
    Components components_;
    // What freeing the object reads comes next, so that it reads four cache lines, not five.
    std::vector<Object*>* tagList_ = nullptr; // the world's list of objects with this tag
    std::size_t tagSlot_ = 0;
    std::unique_ptr<UiRect> rect_;
    // Made at the first read of a world value, so objects never asked (most roots) stay small.
    struct WorldValues {
        Mat4 matrix{1.0f};
        Quat rotation{kIdentity};
        Vec3 scale{1.0f};
    };
    mutable std::unique_ptr<WorldValues> kept_;
    std::string name_;
    std::string tag_ = "Untagged";
    Vec3 localPosition_{0.0f};
    Quat localRotation_{kIdentity};
    int layer_ = 0;
    Vec3 localScale_{1.0f};
    std::uint64_t serial_;
};

template <class T> T* Object::findComponentBelow(bool includeInactive) const {
    if (!includeInactive && !activeInTree_ && scene_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto& child : children_)
        if (auto* t = child->findComponentBelow<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> Object::findComponentsBelow(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInTree_ && scene_) return out;
    for (T* t : getComponents<T>())
        out.push_back(t);
    for (auto& child : children_)
        for (T* t : child->findComponentsBelow<T>(includeInactive))
            out.push_back(t);
    return out;
}

} // namespace engine
