#include "engine/tween/tween_system.h"

#include "engine/core/world.h"

#include <algorithm>
#include <utility>

namespace engine {

TweenSystem::Builder& TweenSystem::Builder::ease(Ease e) {
    if (auto* t = system_.find(id_)) t->ease = e;
    return *this;
}

TweenSystem::Builder& TweenSystem::Builder::unscaled(bool ignoreTimeScale) {
    if (auto* t = system_.find(id_)) t->unscaled = ignoreTimeScale;
    return *this;
}

TweenSystem::Builder& TweenSystem::Builder::onComplete(std::function<void()> fn) {
    if (auto* t = system_.find(id_)) system_.extra(*t).complete = std::move(fn);
    return *this;
}

TweenSystem::Builder& TweenSystem::Builder::backAndForth() {
    if (auto* t = system_.find(id_)) t->backAndForth = true;
    return *this;
}

TweenSystem::Builder& TweenSystem::Builder::delay(float seconds) {
    if (auto* t = system_.find(id_)) t->delay = std::max(seconds, 0.0f);
    return *this;
}

TweenSystem::Builder TweenSystem::add(Tween t) {
    t.id = nextId_++;
    TweenId id = t.id;
    byTarget_[t.objectSerial].push_back(id);
    tweens_.push_back(std::move(t));
    return Builder(*this, id);
}

const TweenSystem::Tween* TweenSystem::find(TweenId id) const {
    auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                               [](const Tween& t, TweenId wanted) { return t.id < wanted; });
    return it != tweens_.end() && it->id == id ? &*it : nullptr;
}

TweenSystem::Tween* TweenSystem::find(TweenId id) {
    return const_cast<Tween*>(std::as_const(*this).find(id));
}

void TweenSystem::forget(const Tween& t) {
    auto it = byTarget_.find(t.objectSerial);
    if (it == byTarget_.end()) return;
    std::erase(it->second, t.id);
    if (it->second.empty()) byTarget_.erase(it);
}

TweenSystem::Extra& TweenSystem::extra(Tween& t) {
    if (!t.extra) t.extra = std::make_unique<Extra>();
    return *t.extra;
}

TweenSystem::Builder TweenSystem::scale(Object& target, float to, float duration) {
    return scale(target, Vec3(to), duration);
}

TweenSystem::Builder TweenSystem::vectorTween(Kind kind, Object& target, Vec3 from, Vec3 to, float duration) {
    Tween t;
    t.kind = kind;
    t.fromV = from;
    t.toV = to;
    t.duration = duration;
    t.object = &target;
    t.objectSerial = target.serial();
    return add(std::move(t));
}

TweenSystem::Builder TweenSystem::scale(Object& target, Vec3 to, float duration) {
    return vectorTween(Kind::Scale, target, target.localScale(), to, duration);
}

TweenSystem::Builder TweenSystem::move(Object& target, Vec3 to, float duration) {
    return vectorTween(Kind::Move, target, target.position(), to, duration);
}

TweenSystem::Builder TweenSystem::moveLocal(Object& target, Vec3 to, float duration) {
    return vectorTween(Kind::MoveLocal, target, target.localPosition(), to, duration);
}

TweenSystem::Builder TweenSystem::rotationTween(Kind kind, Object& target, Quat from, Quat to,
                                                float duration) {
    Tween t;
    t.kind = kind;
    t.duration = duration;
    t.object = &target;
    t.objectSerial = target.serial();
    Extra& e = extra(t);
    e.fromQ = from;
    e.toQ = to;
    return add(std::move(t));
}

TweenSystem::Builder TweenSystem::rotate(Object& target, Quat to, float duration) {
    return rotationTween(Kind::Rotate, target, target.rotation(), to, duration);
}

TweenSystem::Builder TweenSystem::rotateLocal(Object& target, Quat to, float duration) {
    return rotationTween(Kind::RotateLocal, target, target.localRotation(), to, duration);
}

TweenSystem::Builder TweenSystem::value(Component& owner, float from, float to, float duration,
                                        std::function<void(float)> set) {
    Tween t;
    t.kind = Kind::Value;
    t.duration = duration;
    t.object = &owner.object();
    t.objectSerial = owner.object().serial();
    Extra& e = extra(t);
    e.owner = Ref<Component>(owner.shared_from_this());
    e.fromF = from;
    e.toF = to;
    e.set = std::move(set);
    return add(std::move(t));
}

void TweenSystem::cancel(TweenId id) {
    if (auto* t = find(id)) t->dead = true;
}

void TweenSystem::cancelAll(const Object& target) {
    auto it = byTarget_.find(target.serial());
    if (it == byTarget_.end()) return;
    for (TweenId id : it->second)
        if (Tween* t = find(id)) t->dead = true;
}

bool TweenSystem::isTweening(const Object& target) const {
    if (target.isDestroyed()) return false;
    auto it = byTarget_.find(target.serial());
    if (it == byTarget_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [this](TweenId id) {
        const Tween* t = find(id);
        return t && !t->dead;
    });
}

void TweenSystem::objectDestroyed(World&, Object& object) {
    destroyedSerials_.push_back(object.serial());
}

// Tweens of destroyed objects go before any tween is touched, so none writes to a destroyed object.
void TweenSystem::dropDestroyedTargets() {
    if (destroyedSerials_.empty()) return;
    for (std::uint64_t serial : destroyedSerials_) {
        auto it = byTarget_.find(serial);
        if (it == byTarget_.end()) continue;
        for (TweenId id : it->second)
            if (Tween* t = find(id)) t->dead = true;
    }
    destroyedSerials_.clear();
}

void TweenSystem::apply(Tween& t, float e) {
    Object* o = t.object;
    switch (t.kind) {
    case Kind::Scale: // applied in the frame loop itself
        break;
    case Kind::Move:
        o->setPosition(t.fromV + (t.toV - t.fromV) * e);
        break;
    case Kind::MoveLocal:
        o->setLocalPosition(t.fromV + (t.toV - t.fromV) * e);
        break;
    case Kind::Rotate:
        o->setRotation(slerp(t.extra->fromQ, t.extra->toQ, e));
        break;
    case Kind::RotateLocal:
        o->setLocalRotation(slerp(t.extra->fromQ, t.extra->toQ, e));
        break;
    case Kind::Value:
        t.extra->set(t.extra->fromF + (t.extra->toF - t.extra->fromF) * e);
        break;
    }
}

void TweenSystem::lateFrame(World& world) {
    dropDestroyedTargets();
    float scaled = world.time().frameTime();
    float real = world.time().realFrameTime();
    bool anyDead = false;
    // Index loop: a completion may add tweens, which start counting next frame.
    std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween& t = tweens_[i];
        if (t.dead) {
            anyDead = true;
            continue;
        }
        if (t.kind == Kind::Value && !t.extra->owner) {
            t.dead = anyDead = true;
            continue;
        }
        if (t.fresh) {
            t.fresh = false;
            continue;
        }
        float dt = t.unscaled ? real : scaled;
        if (t.delay > 0.0f) {
            t.delay -= dt;
            if (t.delay > 0.0f) continue;
            dt = -t.delay;
            t.delay = 0.0f;
        }
        t.elapsed += dt;
        float progress = t.duration <= 0.0f ? 1.0f : std::min(t.elapsed / t.duration, 1.0f);
        float along = t.reversed ? 1.0f - progress : progress;
        // Exact end values: the last step lands on 0 or 1 itself, not on the curve's float result.
        float eased = progress >= 1.0f ? (t.reversed ? 0.0f : 1.0f) : evaluate(t.ease, along);
        if (t.kind == Kind::Scale) // the common pop-in, kept off the general path
            t.object->setLocalScale(t.fromV + (t.toV - t.fromV) * eased);
        else
            apply(t, eased);
        if (progress < 1.0f) continue;
        if (t.backAndForth) {
            t.reversed = !t.reversed;
            t.elapsed = 0.0f;
            continue;
        }
        t.dead = anyDead = true;
        std::function<void()> done = t.extra ? std::move(t.extra->complete) : nullptr;
        if (done) done(); // may add tweens: `t` is not used after this
    }
    if (!anyDead) return;
    std::erase_if(tweens_, [this](const Tween& t) {
        if (t.dead) forget(t);
        return t.dead;
    });
}

TweenSystem& tweensOf(World& world) {
    if (auto* s = world.system<TweenSystem>()) return *s;
    return world.addSystem(std::make_shared<TweenSystem>());
}

} // namespace engine
