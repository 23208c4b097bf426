/*
 * Counts and logs content errors for a build and the builds around it, and finds objects by path.
 * Fix-ups queued while objects are being read wait for runDeferred, and the caller must have
 * filled `roots` by then, since path lookups start there.
 */
#include "engine/data/load_context.h"

#include "engine/core/log.h"

namespace engine {

LoadContext::LoadContext(World& world, const Registry& registry, AssetStore& assets, std::string file)
    : world_(world), registry_(registry), assets_(assets), file_(std::move(file)) {}

void LoadContext::error(const std::string& message) {
    for (LoadContext* c = this; c; c = c->enclosing)
        ++c->errors_;
    std::string where = file_;
    if (!objectPath.empty()) where += ": " + objectPath;
    if (!field.empty()) where += ": " + field;
    Log::error("Content error in " + where + ": " + message);
}

void LoadContext::defer(std::function<void()> fixup) {
    deferred_.push_back(std::move(fixup));
}

void LoadContext::runDeferred() {
    // A fix-up may queue more (a binding's reference argument): run until none is left.
    while (!deferred_.empty()) {
        // Moved out before the loop: a fix-up that calls defer would otherwise grow the vector
        // being iterated and invalidate its iterators.
        auto pending = std::move(deferred_);
        deferred_.clear();
        for (auto& f : pending)
            f();
    }
}

Object* LoadContext::resolve(const std::string& path) {
    if (path.starts_with('/')) {
        const LoadContext* scene = this;
        while (scene->enclosing)
            scene = scene->enclosing;
        if (scene == this) {
            error("no scene around this template for the path '" + path + "'");
            return nullptr;
        }
        if (Object* hit = scene->find(path.substr(1))) return hit;
    } else if (Object* hit = find(path)) {
        return hit;
    }
    error("no object at path '" + path + "'");
    return nullptr;
}

Object* LoadContext::find(const std::string& path) const {
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (const auto& root : roots) {
        // A lone root also answers to rootName: a template root "Crate" renamed "Crate2" is still
        // found by "Crate/Lid". Roots sharing a name are tried in turn.
        if (root->name() != first && !(roots.size() == 1 && first == rootName)) continue;
        if (slash == std::string::npos) return root.get();
        if (Object* hit = root->findPath(path.substr(slash + 1))) return hit;
    }
    return nullptr;
}

} // namespace engine
