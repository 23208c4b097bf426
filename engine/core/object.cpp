/*
 * Keeps a tree of objects whose transforms, active state and ownership stay in step as it changes.
 * Shared pointers run downward, from a scene's roots or a parent's child list; the links up to
 * parent and scene are plain pointers. World transform values are cached: a change marks the
 * subtree stale, and the next read recomputes what it needs, parents first. Active state is pushed
 * down at once instead, waking or sleeping components where it flips. Destroying marks a whole
 * subtree immediately and leaves the removal to the world's queue.
 */
#include "engine/core/object.h"

#include "engine/core/prefetch.h"
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

namespace {
// Not atomic, so objects must be created on one thread at a time.
std::uint64_t g_nextSerial = 1;
}

Object::Object(World& world, std::string name)
    : world_(world), children_(PoolAllocator<Children::value_type>(world.pool())),
      components_(PoolAllocator<Components::value_type>(world.pool())), name_(std::move(name)),
      serial_(g_nextSerial++) {
    world_.tagAdd(*this);
    world_.objectCount_++;
}

Object::~Object() {
    world_.objectFreeing();
    // Destroyed components left the world's lists in their flush; the others are still listed.
    for (auto& c : components_)
        if (!c->isDestroyed()) world_.componentFreed(*c);
    world_.tagRemove(*this);
    world_.objectCount_--;
    // Components, then children in order, as the members would go; the world's lists are fixed once
    // the whole tree has gone. A large tree's children are asked for a few steps ahead.
    components_.clear();
    for (std::size_t i = 0; i < children_.size(); ++i) {
        prefetchTreesAhead(children_, i);
        // A destroyed child is held until its flush and may outlive this object: a detached root then.
        if (children_[i].use_count() > 1) children_[i]->parent_ = nullptr;
        children_[i].reset();
    }
    children_.clear();
    world_.objectFreed();
}

const Pool& Object::pool() const {
    return world_.pool();
}

void Object::setTag(std::string tag) {
    if (tag == tag_) return;
    world_.tagRemove(*this);
    tag_ = std::move(tag);
    world_.tagAdd(*this);
}

void Object::setActive(bool active) {
    if (activeOwn_ == active) return;
    activeOwn_ = active;
    // A detached object only records the flag; setParent works out the tree state when it joins a
    // scene.
    if (!scene_) return;
    updateActiveInTree(parent_ ? parent_->activeInTree_ : true);
}

void Object::updateActiveInTree(bool parentActive) {
    bool now = parentActive && activeOwn_ && scene_ != nullptr && !isDestroyed();
    if (now == activeInTree_) {
        // Children may still differ when this object was re-parented.
        for (auto child : std::vector(children_))
            child->updateActiveInTree(now);
        return;
    }
    activeInTree_ = now;
    // Loops over a copy, so a wake or sleep that changes the component list cannot invalidate the
    // loop, and the copied pointers keep each component alive meanwhile.
    auto components = components_;
    for (auto& c : components) {
        if (now)
            world_.wake(*c);
        else
            world_.sleep(*c);
    }
    for (auto child : std::vector(children_))
        child->updateActiveInTree(activeInTree_);
}

Vec3 Object::localEulerAngles() const {
    return toEulerDegrees(localRotation_);
}
void Object::setLocalEulerAngles(Vec3 degrees) {
    localRotation_ = eulerDegrees(degrees);
    worldChanged();
}

// Stopping at children that are already stale is sound because computeWorld refreshes the parent
// first, so a fresh object never sits under a stale one.
void Object::markWorldStale() {
    worldStale_ = true;
    for (auto& child : children_)
        child->worldChanged();
}

// The same products, in the same order, as walking up the parent chain on every call.
void Object::computeWorld() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    if (!kept_) kept_ = std::make_unique<WorldValues>();
    if (parent_) {
        // Also guarantees that parent_->kept_ exists: the stale flag starts true and is cleared
        // only after kept_ is made.
        parent_->refreshWorld();
        kept_->matrix = parent_->kept_->matrix * local;
        kept_->rotation = parent_->kept_->rotation * localRotation_;
        // Multiplied axis by axis, so a rotation between parent and child is not reflected here;
        // the matrix does carry it.
        kept_->scale = parent_->kept_->scale * localScale_;
    } else {
        kept_->matrix = local;
        kept_->rotation = localRotation_;
        kept_->scale = localScale_;
    }
    worldStale_ = false;
}

Mat4 Object::localToWorld() const {
    refreshWorld();
    return kept_->matrix;
}

Mat4 Object::worldToLocal() const {
    return glm::inverse(localToWorld());
}

Vec3 Object::position() const {
    if (!parent_) return localPosition_;
    return Vec3(parent_->localToWorld() * Vec4(localPosition_, 1.0f));
}

void Object::setPosition(Vec3 p) {
    localPosition_ = parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1.0f)) : p;
    worldChanged();
}

Quat Object::rotation() const {
    if (!parent_) return localRotation_;
    refreshWorld();
    return kept_->rotation;
}

void Object::setRotation(Quat q) {
    q = glm::normalize(q);
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    worldChanged();
}

Vec3 Object::eulerAngles() const {
    return toEulerDegrees(rotation());
}

Vec3 Object::worldScale() const {
    if (!parent_) return localScale_;
    refreshWorld();
    return kept_->scale;
}

Vec3 Object::toWorld(Vec3 local) const {
    return Vec3(localToWorld() * Vec4(local, 1.0f));
}

Vec3 Object::toLocal(Vec3 world) const {
    return Vec3(worldToLocal() * Vec4(world, 1.0f));
}

void Object::rotateSelf(Vec3 degrees) {
    setLocalRotation(localRotation_ * eulerDegrees(degrees));
}

void Object::lookAt(Vec3 target, Vec3 up) {
    Vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    setRotation(lookRotation(dir, up));
}

UiRect& Object::rect() {
    // Asking creates the rect, after which hasRect is true; rectIfAny looks without creating.
    if (!rect_) rect_ = std::make_unique<UiRect>();
    return *rect_;
}

void Object::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_)
        child->setSceneRecursive(scene);
}

void Object::setParent(Object* newParent, bool keepWorldPosition) {
    if (newParent == parent_ || newParent == this) return;
    for (Object* p = newParent; p; p = p->parent_)
        if (p == this) return; // never under its own subtree
    // World values are read before the links change, as they depend on the old parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 oldScale = worldScale();
    world_.objectMoved();

    // Holds the object while it is in no list; erasing it from its siblings could otherwise free
    // it.
    std::shared_ptr<Object> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
        self = *it;
        siblings.erase(it);
    } else if (scene_) {
        self = scene_->release(this);
    } else {
        self = shared_from_this();
    }

    // Without a new parent the object becomes a root of its own scene, or of the active one if it
    // was detached. Under a detached parent the scene is null, and the whole subtree becomes
    // detached too.
    Scene* targetScene = newParent ? newParent->scene_ : (scene_ ? scene_ : &world_.activeScene());
    parent_ = newParent;
    worldChanged();
    if (newParent) {
        newParent->children_.push_back(self);
    } else {
        targetScene->roots_.push_back(self);
    }
    setSceneRecursive(targetScene);

    if (keepWorldPosition) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 parentScale = parent_ ? parent_->worldScale() : Vec3(1.0f);
        // A world scale of 2 under a parent of scale 4 gives 0.5; the floor avoids dividing by a
        // zero scale.
        localScale_ = oldScale / glm::max(parentScale, Vec3(1e-6f));
        worldChanged();
    }
    // Comes last because it reads the scene and parent set above.
    updateActiveInTree(parent_ ? parent_->activeInTree_ : true);
}

Object* Object::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index].get();
}

int Object::indexInParent() const {
    auto indexIn = [this](const auto& list) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == this) return static_cast<int>(i);
        return 0;
    };
    if (parent_) return indexIn(parent_->children_);
    // A detached object gets 0 too, so 0 alone does not mean first in a list.
    return scene_ ? indexIn(scene_->roots()) : 0;
}

Object* Object::findChild(std::string_view name) const {
    // The first match in child order wins, and children marked destroyed still count while they
    // are listed.
    for (auto& c : children_)
        if (c->name() == name) return c.get();
    return nullptr;
}

Object* Object::findDescendant(std::string_view name) const {
    if (Object* direct = findChild(name)) return direct;
    for (auto& c : children_)
        if (Object* deep = c->findDescendant(name)) return deep;
    return nullptr;
}

// For "Body/Arm" it finds Body among the children, then Arm among Body's. An empty path returns
// this object, and one trailing slash is ignored.
Object* Object::findPath(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        at = at->findChild(part);
        if (!at) return nullptr;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Object*>(at);
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Object& Object::root() {
    return parent_ ? parent_->root() : *this;
}

void Object::attachComponent(std::shared_ptr<Component> component) {
    component->object_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    world_.componentAttached(c);
}

void Object::destroy() {
    if (isDestroyed()) return;
    struct Mark {
        static void tree(Object& o) {
            o.markDestroyed();
            o.world_.objectMarked(o);
            for (auto& c : o.components_)
                c->markDestroyed();
            for (auto& child : o.children_)
                tree(*child);
        }
    };
    Mark::tree(*this);
    // Only the top object is queued, since its parent links still hold the subtree together. The
    // shared pointer keeps it alive while it is queued.
    world_.pendingObjects_.push_back(shared_from_this());
}

void Object::destroy(float delaySeconds) {
    world_.destroy(*this, delaySeconds);
}

// This may drop the last owner, so the caller must not use child afterwards unless it holds a
// shared pointer to it.
void Object::removeChild(Object* child) {
    world_.objectMoved();
    std::erase_if(children_, [child](auto& c) { return c.get() == child; });
}

} // namespace engine
