/*
 * Links a component to its world: enabling it wakes or puts it to sleep there, and timed work goes
 * to the world's scheduler with the component as owner. Sequences and delayed calls share that
 * scheduler and are told apart by TaskKind when all of one sort are cancelled. world() follows
 * object_ unchecked, so the component must be attached before any timed work.
 */
#include "engine/core/component.h"

#include "engine/core/world.h"

namespace engine {

World& Component::world() const {
    return object_->world();
}
Time& Component::time() const {
    return object_->world().time();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an active object, or before creation, only the flag changes.
    if (!object_ || !object_->activeInTree() || !created_) return;
    if (enabled)
        world().wake(*this);
    else
        world().sleep(*this);
}

bool Component::isLive() const {
    return enabled_ && object_ && object_->activeInTree() && !isDestroyed();
}

TaskId Component::startSequence(Sequence sequence) {
    // A destroyed component takes no new work; 0 stands for no task.
    if (isDestroyed()) return 0;
    return world().scheduler().start(this, std::move(sequence));
}

void Component::stopSequence(TaskId id) {
    world().scheduler().cancel(id);
}

void Component::stopAllSequences() {
    world().scheduler().cancelOwned(this, TaskKind::Sequence);
}

TaskId Component::callLater(DelayedCall fn, float delay) {
    if (isDestroyed()) return 0;
    return world().scheduler().call(this, std::move(fn), delay);
}

TaskId Component::callRepeating(DelayedCall fn, float delay, float repeat) {
    if (isDestroyed()) return 0;
    // A zero period would fire every frame forever; treat it as once a frame at most.
    return world().scheduler().call(this, std::move(fn), delay, repeat > 0.0f ? repeat : 1e-6f);
}

void Component::cancelCall(TaskId id) {
    world().scheduler().cancel(id);
}

void Component::cancelAllCalls() {
    world().scheduler().cancelOwned(this, TaskKind::Call);
}

bool Component::hasPendingCalls() const {
    return world().scheduler().hasCalls(this);
}

} // namespace engine
