#include "engine/core/world.h"

#include "engine/core/log.h"
#include "engine/core/prefetch.h"

#include <algorithm>
#include <bit>
#include <span>

namespace engine {
namespace {
World* g_current = nullptr;
// A stalled frame (a debugger, a slow disk) must not make physics catch up for seconds.
constexpr double kMaxFrameDelta = 0.25;
constexpr int kMaxFlushRounds = 16;

// For a rewrite whose fate reads nothing of the components.
void readsNothing(const std::vector<Component*>&, std::size_t) {}

// std::erase_if with the same order of tests, looking ahead in the list.
template <class List, class Gone> void eraseIfAhead(List& list, Gone gone) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        prefetchAhead(list, i);
        if (gone(list[i])) continue;
        if (kept != i) list[kept] = std::move(list[i]);
        ++kept;
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
}

// The same for a list of owned objects: the hold on a gone one is let go as it is found, while
// its object is still in cache from the test, rather than in a second walk over the list's tail.
template <class List, class Gone> void dropGoneAhead(List& list, Gone gone) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        prefetchAhead(list, i);
        if (gone(list[i])) {
            list[i].reset();
            continue;
        }
        if (kept != i) list[kept] = std::move(list[i]);
        ++kept;
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
}
} // namespace

// Open addressing over a power-of-two table: a lookup hashes the address and reads the table only,
// never the memory the address points at (which may be gone).
void World::AddressSet::assign(const std::vector<Component*>& items) {
    std::size_t size = 16;
    while (size < 2 * items.size())
        size *= 2;
    slots_.assign(size, nullptr);
    shift_ = 64 - static_cast<unsigned>(std::countr_zero(size));
    for (const Component* c : items) {
        std::size_t at = home(c);
        while (slots_[at] && slots_[at] != c)
            at = (at + 1) & (slots_.size() - 1);
        slots_[at] = c;
    }
}

bool World::AddressSet::contains(const Component* c) const {
    for (std::size_t at = home(c);; at = (at + 1) & (slots_.size() - 1)) {
        if (slots_[at] == c) return true;
        if (!slots_[at]) return false;
    }
}

std::size_t World::AddressSet::home(const Component* c) const {
    constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15ull; // Fibonacci hashing
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(c) * kSpread) >> shift_);
}

World::World()
    : persistentScene_(std::make_unique<Scene>(*this, "Persistent", true)),
      activeScene_(std::make_unique<Scene>(*this, "", false)), previous_(g_current) {
    tombstone_.markDestroyed();
    g_current = this;
}

World::~World() {
    // Components see onDeactivate/onRemove in a clean order before the memory goes.
    for (auto* scene : {activeScene_.get(), persistentScene_.get()})
        for (auto& root : scene->roots_)
            root->destroy();
    flushDestroyed();
    pendingAsync_.reset();
    activeScene_.reset();
    persistentScene_.reset();
    for (auto& hook : resetHooks_)
        hook();
    if (g_current == this) g_current = previous_;
}

World* World::current() {
    return g_current;
}

std::shared_ptr<Object> World::makeDetached(std::string name) {
    return std::allocate_shared<Object>(PoolAllocator<Object>(pool_), *this, std::move(name));
}

Object& World::createObject(std::string name, Object* parent) {
    auto object = makeDetached(std::move(name));
    Object& ref = *object;
    activeScene_->adopt(std::move(object));
    if (parent) ref.setParent(parent, false);
    return ref;
}

void World::keepAcrossScenes(Object& object) {
    Object& root = object.root();
    if (!root.scene_ || root.scene_ == persistentScene_.get()) return;
    auto owned = root.scene_->release(&root);
    objectMoved();
    persistentScene_->roots_.push_back(owned);
    root.setSceneRecursive(persistentScene_.get());
}

void World::objectMarked(Object& object) {
    for (auto& s : systems_)
        s->objectDestroyed(*this, object);
}

void World::destroy(Object& object) {
    object.destroy();
}

void World::destroy(Object& object, float delaySeconds) {
    Ref<Object> target = object.ref();
    scheduler_.call(
        nullptr,
        [target] {
            if (Object* o = target.get()) o->destroy();
        },
        delaySeconds);
}

void World::destroy(Component& component) {
    if (component.isDestroyed()) return;
    component.markDestroyed();
    for (auto& s : systems_)
        s->componentDestroyed(*this, component);
    pendingComponents_.push_back(component.shared_from_this());
}

std::vector<Object*> World::findAllTagged(std::string_view tag) const {
    std::vector<Object*> out;
    findAllTagged(tag, out);
    return out;
}

void World::findAllTagged(std::string_view tag, std::vector<Object*>& out) const {
    out.clear();
    auto it = tags_.find(tag);
    if (it == tags_.end()) return;
    for (Object* o : it->second)
        if (o->activeInTree() && !o->isDestroyed()) out.push_back(o);
}

Object* World::findTagged(std::string_view tag) const {
    auto it = tags_.find(tag);
    if (it == tags_.end()) return nullptr;
    for (Object* o : it->second)
        if (o->activeInTree() && !o->isDestroyed()) return o;
    return nullptr;
}

void World::collectTree(Object& o, std::vector<Object*>& out) const {
    out.push_back(&o);
    for (auto& child : o.children_)
        collectTree(*child, out);
}

Object* World::find(std::string_view nameOrPath) const {
    bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (Scene* scene : loadedScenes()) {
        for (auto& root : scene->roots_) {
            if (isPath) {
                auto slash = nameOrPath.find('/');
                if (root->name() != nameOrPath.substr(0, slash)) continue;
                Object* hit = root->findPath(nameOrPath.substr(slash + 1));
                if (hit && hit->activeInTree() && !hit->isDestroyed()) return hit;
                continue;
            }
            std::vector<Object*> all;
            collectTree(*root, all);
            for (Object* o : all)
                if (o->name() == nameOrPath && o->activeInTree() && !o->isDestroyed()) return o;
        }
    }
    return nullptr;
}

std::vector<Scene*> World::loadedScenes() const {
    return {activeScene_.get(), persistentScene_.get()};
}

bool World::isFindable(const Component& c, bool includeInactive) const {
    if (c.isDestroyed() || !c.object_->scene_ || c.object_->isDestroyed()) return false;
    return includeInactive || c.object_->activeInTree();
}

std::size_t World::nextTypeSlot() {
    static std::size_t next = 0;
    return next++;
}

void World::fillTypeList(TypeList& list) const {
    replaceFreed();
    for (Component* c : components_)
        if (!c->isDestroyed() && list.matches(c)) list.items.push_back(c);
}

void World::replaceAllFreed() const {
    addresses_.assign(freed_);
    freed_.clear();
    // The lists are the world's own; searches (const) call this too, before they read.
    auto& self = const_cast<World&>(*this);
    self.rewriteLists([&self](Component* c) { return self.addresses_.contains(c) ? &self.tombstone_ : c; },
                      readsNothing);
}

// Every frame list and type list is a subsequence of components_ (each takes a component as it is
// attached, and they drop entries without reordering). One ordered walk over components_ carries a
// cursor into each list that holds enough entries to pay for its compare per component: `fate`
// sees each component once however many lists hold it, and says what takes its place (itself,
// another, or null to drop it). Entries a cursor does not meet (a list out of that order, the
// sparse lists) are decided on their own afterwards. `ahead(list, i)` may ask for what fate will
// read a few entries on.
template <class Fate, class Ahead> void World::rewriteLists(Fate fate, Ahead ahead) {
    followers_.clear();
    auto follow = [this](std::vector<Component*>& list) {
        if (!list.empty() && 4 * list.size() >= components_.size()) followers_.push_back({&list});
    };
    follow(updaters_);
    follow(fixedUpdaters_);
    for (TypeList& list : typeLists_)
        follow(list.items);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        ahead(components_, i);
        Component* c = components_[i];
        Component* to = fate(c);
        for (Follower& f : followers_) {
            auto& list = *f.list;
            if (f.read == list.size() || list[f.read] != c) continue;
            ++f.read;
            if (to) list[f.kept++] = to;
        }
        if (to) components_[kept++] = to;
    }
    components_.resize(kept);
    auto rest = [&fate, &ahead](std::vector<Component*>& list, std::size_t read, std::size_t kept) {
        for (; read < list.size(); ++read) {
            ahead(list, read);
            if (Component* to = fate(list[read])) list[kept++] = to;
        }
        list.resize(kept);
    };
    for (Follower& f : followers_)
        rest(*f.list, f.read, f.kept);
    auto followed = [this](const std::vector<Component*>& list) {
        return std::any_of(followers_.begin(), followers_.end(),
                           [&list](const Follower& f) { return f.list == &list; });
    };
    for (auto* list : {&updaters_, &fixedUpdaters_})
        if (!followed(*list)) rest(*list, 0, 0);
    for (TypeList& list : typeLists_)
        if (!followed(list.items)) rest(list.items, 0, 0);
}

void World::componentAttached(Component& c) {
    replaceFreed(); // a new component may take a freed one's address
    components_.push_back(&c);
    updaters_.push_back(&c);
    fixedUpdaters_.push_back(&c);
    for (TypeList& list : typeLists_)
        if (list.matches && list.matches(&c)) list.items.push_back(&c);
    if (c.object_->activeInTree()) wake(c);
}

void World::componentFreed(Component& c) {
    // A detached tree dropped without destroy() never reaches a flush. Its entries wait in freed_
    // until the tree is gone (see Object::~Object), then turn into the tombstone in one pass over
    // the lists; the next flush drops them.
    freed_.push_back(&c);
    componentsDirty_ = true;
    dropPendingStart(c);
    scheduler_.cancelOwned(&c);
    for (auto& s : systems_)
        s->componentDestroyed(*this, c);
}

void World::wake(Component& c) {
    if (c.isDestroyed()) return;
    if (!c.created_) {
        c.created_ = true;
        c.onCreate();
    }
    if (c.isDestroyed() || !c.enabled_ || c.enabledCalled_ || !c.object_->activeInTree()) return;
    c.enabledCalled_ = true;
    c.ready_ = c.started_;
    c.onActivate();
    if (!c.started_ && !c.pendingStart_) {
        c.pendingStart_ = true;
        c.startSlot_ = static_cast<std::uint32_t>(pendingStarts_.size());
        pendingStarts_.push_back(&c);
    }
}

void World::sleep(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.ready_ = false;
    c.onDeactivate();
}

void World::tagAdd(Object& o) {
    // Entries of the map never go, so the object may keep a pointer to its tag's list.
    auto& list = tags_[o.tag_];
    o.tagList_ = &list;
    o.tagSlot_ = list.size();
    list.push_back(&o);
}

void World::tagRemove(Object& o) {
    if (!o.tagList_) return;
    auto& list = *std::exchange(o.tagList_, nullptr);
    if (o.tagSlot_ >= list.size() || list[o.tagSlot_] != &o) return;
    list[o.tagSlot_] = list.back();
    list[o.tagSlot_]->tagSlot_ = o.tagSlot_;
    list.pop_back();
}

void World::step(double realDelta) {
    realDelta = std::clamp(realDelta, 0.0, kMaxFrameDelta);
    time_.frames_++;
    time_.realFrameTime_ = static_cast<float>(realDelta);
    time_.frameTime_ = static_cast<float>(realDelta * time_.timeScale_);
    time_.time_ += time_.frameTime_;
    time_.realTime_ += realDelta;
    Log::setRealTime(time_.realTime_);
    scheduler_.setClocks(time_.time_, time_.realTime_);

    for (auto& s : systems_)
        s->beginFrame(*this);

    fixedAccumulator_ += time_.frameTime_;
    while (fixedAccumulator_ + 1e-9 >= Time::kFixedStep) {
        fixedAccumulator_ -= Time::kFixedStep;
        runFixedStep();
    }

    runStarts();
    runUpdates();

    scheduler_.run(time_.time_, time_.realTime_);
    for (auto& s : systems_)
        s->lateFrame(*this);
    mainThread_.drain();

    flushDestroyed();
    applySceneChange();
    for (auto& s : systems_)
        s->endFrame(*this);
}

void World::runFixedStep() {
    time_.inFixedStep_ = true;
    std::size_t n = fixedUpdaters_.size();
    bool drop = false;
    for (std::size_t i = 0; i < n; ++i) {
        prefetchAhead(fixedUpdaters_, i);
        Component* c = fixedUpdaters_[i];
        if (!c->ready_) continue;
        c->onPhysicsStep();
        drop = drop || !c->hasFixedUpdate_;
    }
    if (drop) eraseIfAhead(fixedUpdaters_, [](const Component* c) { return !c->hasFixedUpdate_; });
    for (auto& s : systems_)
        s->fixedStep(*this, Time::kFixedStep);
    time_.inFixedStep_ = false;
}

// Starts asked for meanwhile wait for the next frame. A component that goes before its turn leaves
// an empty entry (see dropPendingStart), so the list holds no references to count.
void World::runStarts() {
    std::size_t n = pendingStarts_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kPrefetchAhead < n && pendingStarts_[i + kPrefetchAhead])
            __builtin_prefetch(pendingStarts_[i + kPrefetchAhead]);
        Component* c = pendingStarts_[i];
        if (!c) continue;
        c->pendingStart_ = false;
        // Disabled again before its first frame: it starts when it is next enabled.
        if (c->isDestroyed() || !c->enabledCalled_) continue;
        c->started_ = true;
        c->ready_ = true;
        c->onFirstFrame();
    }
    pendingStarts_.erase(pendingStarts_.begin(), pendingStarts_.begin() + static_cast<std::ptrdiff_t>(n));
    // A burst of starts (a scene's worth) gives its list back; a steady frame's few keep theirs.
    constexpr std::size_t kKeptStarts = 1024;
    if (pendingStarts_.empty() && pendingStarts_.capacity() > kKeptStarts) pendingStarts_ = {};
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i)
        if (Component* c = pendingStarts_[i]) c->startSlot_ = static_cast<std::uint32_t>(i);
}

void World::dropPendingStart(Component& c) {
    if (!c.pendingStart_) return;
    c.pendingStart_ = false;
    pendingStarts_[c.startSlot_] = nullptr;
}

// Components without an onFrame of their own leave the list after their first call.
void World::runUpdates() {
    std::size_t n = updaters_.size();
    bool drop = false;
    for (std::size_t i = 0; i < n;)
        i = updaters_[i]->frameRun_(updaters_, i, n, drop);
    if (drop) eraseIfAhead(updaters_, [](const Component* c) { return !c->hasUpdate_; });
}

void World::finalizeComponent(Component& c) {
    c.markDestroyed();
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDeactivate();
    }
    if (c.created_) {
        c.created_ = false; // onRemove runs once even if the object is flushed twice
        c.onRemove();
    }
    dropPendingStart(c);
    scheduler_.cancelOwned(&c);
    finalized_.push_back(&c);
    componentsDirty_ = true;
}

void World::finalizeTree(Object& o) {
    // By index: a callback may attach to the object; those come too, late as they are.
    for (std::size_t i = 0; i < o.components_.size(); ++i)
        finalizeComponent(*o.components_[i]);
    auto children = o.children_;
    for (auto& child : children)
        finalizeTree(*child);
}

void World::markUnlinked(Object& o, Unlinking& sweep) {
    o.unlinkRound_ = sweep.round;
    if (o.parent_) {
        if (o.parent_->sweepRound_ != sweep.round) sweep.parents.push_back(o.parent_);
        o.parent_->sweepRound_ = sweep.round;
    } else if (o.scene_) {
        sweep.roots = true;
    }
}

// Takes a round's destroyed objects out of their parents and scenes, one sweep per list touched, so
// that destroying many siblings costs no more per object than destroying a few. Roots met in the
// order the round holds them are known by address, unread: the scene's hold on such a root moves to
// `held` beside the round's own, and the root is next touched when it is freed.
void World::unlink(const Unlinking& sweep, const std::vector<std::shared_ptr<Object>>& objects,
                   std::span<std::shared_ptr<Object>> held) {
    auto gone = [round = sweep.round](const std::shared_ptr<Object>& o) { return o->unlinkRound_ == round; };
    for (Object* parent : sweep.parents)
        dropGoneAhead(parent->children_, gone);
    if (!sweep.roots) return;
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
        auto& roots = scene->roots_;
        std::size_t kept = 0;
        std::size_t next = 0;
        for (std::size_t i = 0; i < roots.size(); ++i) {
            if (std::size_t at = i + kPrefetchAhead, their = next + kPrefetchAhead;
                at < roots.size() && (their >= objects.size() || roots[at] != objects[their]))
                __builtin_prefetch(roots[at].get());
            if (next < objects.size() && roots[i] == objects[next]) {
                held[next++] = std::move(roots[i]);
                continue;
            }
            if (gone(roots[i])) {
                roots[i].reset();
                continue;
            }
            if (kept != i) roots[kept] = std::move(roots[i]);
            ++kept;
        }
        roots.erase(roots.begin() + static_cast<std::ptrdiff_t>(kept), roots.end());
    }
}

// Each object is marked for unlinking right after its callbacks, while it is still in cache. The
// lists it leaves are those it is in once every callback of the round has run: when a callback has
// moved any object meanwhile, the marks are taken again from where the objects are now.
void World::finalizeRound(const std::vector<std::shared_ptr<Object>>& objects,
                          std::span<std::shared_ptr<Object>> held) {
    const std::uint64_t moves = moves_;
    Unlinking sweep{++rounds_, {}, false};
    for (std::size_t i = 0; i < objects.size(); ++i) {
        prefetchTreesAhead(objects, i);
        // The first component was asked for a step ahead; its tasks follow half a step behind.
        if (std::size_t at = i + kPrefetchAhead / 2; at < objects.size()) {
            const auto& components = objects[at]->components();
            if (!components.empty()) scheduler_.prefetchOwned(components.front().get());
        }
        finalizeTree(*objects[i]);
        markUnlinked(*objects[i], sweep);
    }
    if (moves_ != moves) {
        sweep = {++rounds_, {}, false};
        for (auto& o : objects)
            markUnlinked(*o, sweep);
    }
    unlink(sweep, objects, held);
}

void World::flushDestroyed() {
    scheduler_.holdPruning();
    // Memory goes only after every callback of this flush has run.
    std::vector<std::shared_ptr<Object>> graveyard;
    // The scenes' holds on some of the graveyard's roots, each beside the graveyard's own.
    std::vector<std::shared_ptr<Object>> held = std::move(heldSpare_);
    held.clear();
    std::vector<std::shared_ptr<Component>> componentGraveyard;
    for (int round = 0; round < kMaxFlushRounds; ++round) {
        if (pendingObjects_.empty() && pendingComponents_.empty()) break;
        std::vector<std::shared_ptr<Component>> components;
        components.swap(pendingComponents_);
        std::vector<std::shared_ptr<Object>> objects;
        objects.swap(pendingObjects_);
        for (auto& c : components) {
            finalizeComponent(*c);
            auto& list = c->object_->components_;
            list.erase(std::remove(list.begin(), list.end(), c), list.end());
            componentGraveyard.push_back(c);
        }
        held.resize(graveyard.size() + objects.size());
        finalizeRound(objects, std::span(held).subspan(graveyard.size()));
        if (graveyard.empty())
            graveyard.swap(objects);
        else
            graveyard.insert(graveyard.end(), std::make_move_iterator(objects.begin()),
                             std::make_move_iterator(objects.end()));
    }
    if (componentsDirty_) sweepGone();
    scheduler_.releasePruning();
    componentGraveyard.clear();
    // In order, as clear() would, looking ahead; an object goes as the last hold on it does.
    for (std::size_t i = 0; i < graveyard.size(); ++i) {
        prefetchTreesAhead(graveyard, i);
        graveyard[i].reset();
        held[i].reset();
    }
    graveyard.clear();
    held.clear();
    heldSpare_ = std::move(held);
    // The emptied list serves the next frame's destructions without growing again.
    if (pendingObjects_.empty() && graveyard.capacity() > pendingObjects_.capacity())
        pendingObjects_.swap(graveyard);
}

// A few gone among many listed (a steady frame's, a dropped tree's tombstones): their addresses are
// looked up, so the live components listed are not read. Many gone: each listed component is read
// once for its mark, except those met in the order they were finalised (most often the order they
// were attached in): a finalised component is destroyed, so its entry goes unread.
void World::sweepGone() {
    if (4 * finalized_.size() <= components_.size()) {
        addresses_.assign(finalized_);
        rewriteLists(
            [this](Component* c) { return c == &tombstone_ || addresses_.contains(c) ? nullptr : c; },
            readsNothing);
    } else {
        std::size_t next = 0;
        auto gone = [this, &next](Component* c) -> Component* {
            if (next < finalized_.size() && finalized_[next] == c) {
                while (next < finalized_.size() && finalized_[next] == c) // finalised twice in a row
                    ++next;
                return nullptr;
            }
            return c->isDestroyed() ? nullptr : c;
        };
        // An entry a few on is read unless it is where the finalised, all in order, would put it.
        auto ahead = [this, &next](const std::vector<Component*>& list, std::size_t i) {
            if (i + kPrefetchAhead >= list.size()) return;
            Component* c = list[i + kPrefetchAhead];
            if (std::size_t at = next + kPrefetchAhead; at < finalized_.size() && finalized_[at] == c) return;
            __builtin_prefetch(c);
        };
        rewriteLists(gone, ahead);
    }
    finalized_.clear();
    componentsDirty_ = false;
}

void World::loadScene(std::string name) {
    pendingScene_ = std::move(name);
}

std::shared_ptr<BackgroundLoad> World::loadSceneInBackground(std::string name) {
    auto op = std::make_shared<BackgroundLoad>();
    op->sceneName = name;
    pendingAsync_ = std::make_unique<PendingAsync>();
    pendingAsync_->op = op;
    return op;
}

bool World::buildScene(const std::string& name, std::vector<std::shared_ptr<Object>>& roots) {
    if (!builder_) {
        Log::error("No scene loader is set: cannot load scene '" + name + "'");
        return false;
    }
    return builder_(*this, name, roots);
}

bool World::loadFirstScene(const std::string& name) {
    std::vector<std::shared_ptr<Object>> roots;
    if (!buildScene(name, roots)) return false;
    swapScene(name, std::move(roots));
    return true;
}

void World::applySceneChange() {
    if (!pendingScene_.empty()) {
        std::string name = std::exchange(pendingScene_, {});
        std::vector<std::shared_ptr<Object>> roots;
        if (buildScene(name, roots)) {
            pendingAsync_.reset();
            swapScene(name, std::move(roots));
        }
        return;
    }
    if (!pendingAsync_) return;
    auto& pending = *pendingAsync_;
    if (!pending.built) {
        // First frame: build the scene in the background of the current one.
        pending.built = true;
        if (!buildScene(pending.op->sceneName, pending.roots)) {
            pendingAsync_.reset();
            return;
        }
        pending.op->progress = 0.5f;
        return;
    }
    auto op = pending.op;
    auto roots = std::move(pending.roots);
    pendingAsync_.reset();
    swapScene(op->sceneName, std::move(roots));
    op->progress = 1.0f;
    op->done = true;
}

void World::swapScene(const std::string& name, std::vector<std::shared_ptr<Object>> roots) {
    for (auto& root : activeScene_->roots_)
        root->destroy();
    flushDestroyed();
    pool_.trim(); // the old scene's memory goes back
    activeScene_ = std::make_unique<Scene>(*this, name, false);
    for (auto& root : roots)
        activeScene_->adopt(std::move(root));
    for (auto& s : systems_)
        s->sceneChanged(*this);
    if (sceneHook_) sceneHook_(name);
}

} // namespace engine
