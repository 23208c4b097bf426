/*
 * Moves object trees in and out of a scene's ordered list of roots, telling the world about each
 * move.
 */
#include "engine/core/scene.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

void Scene::adopt(std::shared_ptr<Object> root) {
    Object& o = *root;
    world_.objectMoved();
    // The by-value root holds the object alive whatever its old parent drops here.
    if (o.parent_) o.parent_->removeChild(&o);
    o.parent_ = nullptr;
    o.worldChanged();
    roots_.push_back(std::move(root));
    o.setSceneRecursive(this);
    o.updateActiveInTree(true);
}

Object* Scene::findRoot(std::string_view name) const {
    for (auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

std::shared_ptr<Object> Scene::release(Object* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [root](auto& r) { return r.get() == root; });
    if (it == roots_.end()) return nullptr;
    // Copied before the erase, so the list's reference is not the last one.
    auto owned = *it;
    roots_.erase(it);
    world_.objectMoved();
    return owned;
}

} // namespace engine
