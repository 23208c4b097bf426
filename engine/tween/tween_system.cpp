#include "engine/tween/tween_system.h"

#include "engine/core/world.h"

#include <algorithm>
#include <utility>

namespace engine {

TweenSystem::Builder& TweenSystem::Builder::ease(Ease e) {
    if (auto i = system_.find(id_); i != kNone) system_.tweens_[i].ease = e;
    return *this;
}

TweenSystem::Builder& TweenSystem::Builder::unscaled(bool ignoreTimeScale) {
    if (auto i = system_.find(id_); i != kNone) system_.tweens_[i].unscaled = ignoreTimeScale;
    return *this;
}

TweenSystem::Builder& TweenSystem::Builder::onComplete(std::function<void()> fn) {
    if (auto i = system_.find(id_); i != kNone) system_.extra(system_.cold_[i]).complete = std::move(fn);
    return *this;
}

TweenSystem::Builder& TweenSystem::Builder::backAndForth() {
    if (auto i = system_.find(id_); i != kNone) system_.tweens_[i].backAndForth = true;
    return *this;
}

TweenSystem::Builder& TweenSystem::Builder::delay(float seconds) {
    auto i = system_.find(id_);
    if (i == kNone) return *this;
    Tween& t = system_.tweens_[i];
    t.delay = std::max(seconds, 0.0f);
    if (t.delay > 0.0f) t.hold |= kDelayed;
    return *this;
}

// A target that is already gone never hears of this tween: it starts dead.
TweenSystem::Builder TweenSystem::add(Tween t, Cold c, bool targetGone) {
    c.id = nextId_++;
    TweenId id = c.id;
    if (targetGone) t.hold |= kDead;
    byTarget_[c.objectSerial].push_back(id);
    tweens_.push_back(t);
    cold_.push_back(std::move(c));
    return Builder(*this, id);
}

std::size_t TweenSystem::find(TweenId id) const {
    auto it = std::lower_bound(cold_.begin(), cold_.end(), id,
                               [](const Cold& c, TweenId wanted) { return c.id < wanted; });
    return it != cold_.end() && it->id == id ? static_cast<std::size_t>(it - cold_.begin()) : kNone;
}

// Marks a tween dead (only if it is a value tween of `owner`, when one is named).
void TweenSystem::kill(TweenId id, const Component* owner) {
    std::size_t i = find(id);
    if (i != kNone && (!owner || cold_[i].owner == owner)) tweens_[i].hold |= kDead;
}

void TweenSystem::forget(const Cold& c) {
    auto it = byTarget_.find(c.objectSerial);
    if (it == byTarget_.end()) return;
    std::erase(it->second, c.id);
    if (it->second.empty()) byTarget_.erase(it);
}

TweenSystem::Extra& TweenSystem::extra(Cold& c) {
    if (!c.extra) c.extra = std::make_unique<Extra>();
    return *c.extra;
}

TweenSystem::Builder TweenSystem::scale(Object& target, float to, float duration) {
    return scale(target, Vec3(to), duration);
}

TweenSystem::Builder TweenSystem::vectorTween(Kind kind, Object& target, Vec3 from, Vec3 to, float duration) {
    Tween t;
    t.kind = kind;
    t.ends.v = {&target, from, to};
    t.duration = duration;
    Cold c;
    c.objectSerial = target.serial();
    return add(t, std::move(c), target.isDestroyed());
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
    t.ends.v.object = &target;
    Cold c;
    c.objectSerial = target.serial();
    Extra& e = extra(c);
    e.fromQ = from;
    e.toQ = to;
    return add(t, std::move(c), target.isDestroyed());
}

TweenSystem::Builder TweenSystem::rotate(Object& target, Quat to, float duration) {
    return rotationTween(Kind::Rotate, target, target.rotation(), to, duration);
}

TweenSystem::Builder TweenSystem::rotateLocal(Object& target, Quat to, float duration) {
    return rotationTween(Kind::RotateLocal, target, target.localRotation(), to, duration);
}

TweenSystem::Builder TweenSystem::value(Component& owner, float from, float to, float duration, Setter set,
                                        std::unique_ptr<std::function<void(float)>> boxed) {
    Tween t;
    t.kind = Kind::Value;
    t.duration = duration;
    t.ends.f = {set, from, to};
    Cold c;
    c.objectSerial = owner.object().serial();
    c.owner = &owner;
    c.boxed = std::move(boxed);
    return add(t, std::move(c), owner.object().isDestroyed() || owner.isDestroyed());
}

void TweenSystem::cancel(TweenId id) {
    kill(id);
}

void TweenSystem::cancelAll(const Object& target) {
    auto it = byTarget_.find(target.serial());
    if (it == byTarget_.end()) return;
    for (TweenId id : it->second)
        kill(id);
}

bool TweenSystem::isTweening(const Object& target) const {
    if (target.isDestroyed()) return false;
    auto it = byTarget_.find(target.serial());
    if (it == byTarget_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [this](TweenId id) {
        std::size_t i = find(id);
        return i != kNone && !tweens_[i].dead();
    });
}

// A target that goes stops its tweens at once, even mid-frame: none writes to a destroyed object or
// calls into a destroyed component.
void TweenSystem::objectDestroyed(World&, Object& object) {
    auto it = byTarget_.find(object.serial());
    if (it == byTarget_.end()) return;
    for (TweenId id : it->second)
        kill(id);
}

void TweenSystem::componentDestroyed(World&, Component& component) {
    auto it = byTarget_.find(component.object().serial());
    if (it == byTarget_.end()) return;
    for (TweenId id : it->second)
        kill(id, &component);
}

// Inline in the frame loop: the per-tween call is a good part of a small tween's cost.
inline void TweenSystem::apply(Tween& t, std::size_t i, float e) {
    Vectors& v = t.ends.v;
    if (t.kind == Kind::Scale) {
        v.object->setLocalScale(v.from + (v.to - v.from) * e);
    } else if (t.kind == Kind::Value) {
        Floats& f = t.ends.f;
        f.set(f.from + (f.to - f.from) * e);
    } else if (t.kind == Kind::Move) {
        v.object->setPosition(v.from + (v.to - v.from) * e);
    } else if (t.kind == Kind::MoveLocal) {
        v.object->setLocalPosition(v.from + (v.to - v.from) * e);
    } else if (t.kind == Kind::Rotate) {
        v.object->setRotation(slerp(cold_[i].extra->fromQ, cold_[i].extra->toQ, e));
    } else {
        v.object->setLocalRotation(slerp(cold_[i].extra->fromQ, cold_[i].extra->toQ, e));
    }
}

// Whether a held tween runs this frame, and for how long (what is left of the frame after its delay).
bool TweenSystem::release(Tween& t, float& dt) {
    if (t.hold & kDead) return false;
    if (t.hold & kFresh) {
        t.hold &= ~kFresh;
        return false;
    }
    t.delay -= dt;
    if (t.delay > 0.0f) return false;
    dt = -t.delay;
    t.delay = 0.0f;
    t.hold = 0;
    return true;
}

void TweenSystem::lateFrame(World& world) {
    float scaled = world.time().frameTime();
    float real = world.time().realFrameTime();
    bool anyDead = false;
    // Index loop: a completion may add tweens, which start counting next frame.
    std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween& t = tweens_[i];
        float dt = t.unscaled ? real : scaled;
        if (t.hold && !release(t, dt)) {
            anyDead = anyDead || t.dead();
            continue;
        }
        t.elapsed += dt;
        float progress = t.duration <= 0.0f ? 1.0f : std::min(t.elapsed / t.duration, 1.0f);
        if (progress < 1.0f) {
            apply(t, i, evaluate(t.ease, t.reversed ? 1.0f - progress : progress));
            continue;
        }
        // Exact end values: the last step lands on 0 or 1 itself, not on the curve's float result.
        apply(t, i, t.reversed ? 0.0f : 1.0f);
        if (t.backAndForth) {
            t.reversed = !t.reversed;
            t.elapsed = 0.0f;
            continue;
        }
        t.hold |= kDead;
        anyDead = true;
        Extra* more = cold_[i].extra.get();
        std::function<void()> done = more ? std::move(more->complete) : nullptr;
        if (done) done(); // may add tweens: `t` is not used after this
    }
    if (anyDead) removeDead();
}

// Both lists lose the same entries and keep their order.
void TweenSystem::removeDead() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i].dead()) {
            forget(cold_[i]);
            continue;
        }
        if (kept != i) {
            tweens_[kept] = tweens_[i];
            cold_[kept] = std::move(cold_[i]);
        }
        ++kept;
    }
    tweens_.resize(kept);
    cold_.resize(kept);
}

TweenSystem& tweensOf(World& world) {
    if (auto* s = world.system<TweenSystem>()) return *s;
    return world.addSystem(std::make_shared<TweenSystem>());
}

} // namespace engine
