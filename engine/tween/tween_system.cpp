#include "engine/tween/tween_system.h"

#include "engine/core/world.h"

#include <algorithm>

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
    if (auto* t = system_.find(id_)) t->complete = std::move(fn);
    return *this;
}

TweenSystem::Builder& TweenSystem::Builder::pingPong() {
    if (auto* t = system_.find(id_)) t->pingPong = true;
    return *this;
}

TweenSystem::Builder& TweenSystem::Builder::delay(float seconds) {
    if (auto* t = system_.find(id_)) t->delay = std::max(seconds, 0.0f);
    return *this;
}

TweenSystem::Builder TweenSystem::add(Tween t) {
    t.id = nextId_++;
    TweenId id = t.id;
    tweens_.push_back(std::move(t));
    return Builder(*this, id);
}

TweenSystem::Tween* TweenSystem::find(TweenId id) {
    for (auto& t : tweens_)
        if (t.id == id) return &t;
    return nullptr;
}

TweenSystem::Builder TweenSystem::scale(Object& target, float to, float duration) {
    return scale(target, Vec3(to), duration);
}

TweenSystem::Builder TweenSystem::scale(Object& target, Vec3 to, float duration) {
    Tween t;
    t.kind = Kind::Scale;
    t.object = target.ref();
    t.fromV = target.localScale();
    t.toV = to;
    t.duration = duration;
    return add(std::move(t));
}

TweenSystem::Builder TweenSystem::move(Object& target, Vec3 to, float duration) {
    Tween t;
    t.kind = Kind::Move;
    t.object = target.ref();
    t.fromV = target.position();
    t.toV = to;
    t.duration = duration;
    return add(std::move(t));
}

TweenSystem::Builder TweenSystem::moveLocal(Object& target, Vec3 to, float duration) {
    Tween t;
    t.kind = Kind::MoveLocal;
    t.object = target.ref();
    t.fromV = target.localPosition();
    t.toV = to;
    t.duration = duration;
    return add(std::move(t));
}

TweenSystem::Builder TweenSystem::rotate(Object& target, Quat to, float duration) {
    Tween t;
    t.kind = Kind::Rotate;
    t.object = target.ref();
    t.fromQ = target.rotation();
    t.toQ = to;
    t.duration = duration;
    return add(std::move(t));
}

TweenSystem::Builder TweenSystem::rotateLocal(Object& target, Quat to, float duration) {
    Tween t;
    t.kind = Kind::RotateLocal;
    t.object = target.ref();
    t.fromQ = target.localRotation();
    t.toQ = to;
    t.duration = duration;
    return add(std::move(t));
}

TweenSystem::Builder TweenSystem::value(Component& owner, float from, float to, float duration,
                                        std::function<void(float)> set) {
    Tween t;
    t.kind = Kind::Value;
    t.owner = Ref<Component>(owner.shared_from_this());
    t.object = owner.object().ref();
    t.fromF = from;
    t.toF = to;
    t.set = std::move(set);
    t.duration = duration;
    return add(std::move(t));
}

void TweenSystem::cancel(TweenId id) {
    if (auto* t = find(id)) t->dead = true;
}

void TweenSystem::cancelAll(const Object& target) {
    for (auto& t : tweens_)
        if (t.object.get() == &target) t.dead = true;
}

bool TweenSystem::isTweening(const Object& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return !t.dead && t.object.get() == &target; });
}

bool TweenSystem::targetAlive(const Tween& t) const {
    if (t.kind == Kind::Value) return static_cast<bool>(t.owner);
    return static_cast<bool>(t.object);
}

void TweenSystem::apply(Tween& t, float e) {
    Object* o = t.object.get();
    switch (t.kind) {
    case Kind::Scale:
        o->setLocalScale(t.fromV + (t.toV - t.fromV) * e);
        break;
    case Kind::Move:
        o->setPosition(t.fromV + (t.toV - t.fromV) * e);
        break;
    case Kind::MoveLocal:
        o->setLocalPosition(t.fromV + (t.toV - t.fromV) * e);
        break;
    case Kind::Rotate:
        o->setRotation(slerp(t.fromQ, t.toQ, e));
        break;
    case Kind::RotateLocal:
        o->setLocalRotation(slerp(t.fromQ, t.toQ, e));
        break;
    case Kind::Value:
        t.set(t.fromF + (t.toF - t.fromF) * e);
        break;
    }
}

void TweenSystem::lateFrame(World& world) {
    float scaled = world.time().deltaTime();
    float real = world.time().unscaledDeltaTime();
    // Index loop: a completion may add tweens, which start counting next frame.
    std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (tweens_[i].dead) continue;
        if (!targetAlive(tweens_[i])) {
            tweens_[i].dead = true;
            continue;
        }
        if (tweens_[i].fresh) {
            tweens_[i].fresh = false;
            continue;
        }
        Tween& t = tweens_[i];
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
        apply(t, eased);
        if (progress < 1.0f) continue;
        if (t.pingPong) {
            t.reversed = !t.reversed;
            t.elapsed = 0.0f;
            continue;
        }
        t.dead = true;
        if (auto done = std::move(tweens_[i].complete)) done();
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
}

TweenSystem& tweensOf(World& world) {
    if (auto* s = world.system<TweenSystem>()) return *s;
    return world.addSystem(std::make_shared<TweenSystem>());
}

} // namespace engine
