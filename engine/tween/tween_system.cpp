#include "engine/tween/tween_system.h"

#include "engine/core/world.h"
#include "engine/tween/easing_curves.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace engine {

TweenSystem::Builder& TweenSystem::Builder::ease(Ease e) {
    if (auto i = system_.find(id_); i != kNone) system_.tweens_[i].ease = e;
    return *this;
}

TweenSystem::Builder& TweenSystem::Builder::unscaled(bool ignoreTimeScale) {
    auto i = system_.find(id_);
    if (i == kNone) return *this;
    std::uint8_t& hold = system_.tweens_[i].state.hold;
    hold = ignoreTimeScale ? hold | kUnscaled : hold & ~kUnscaled;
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
    if (t.delay > 0.0f) t.state.hold |= kDelayed;
    return *this;
}

// A target that is already gone never hears of this tween: it starts dead. A duration of zero or
// less is kept as zero, so the frame loop's ratio is at least 1 (or not a number) and it ends at once.
TweenSystem::Builder TweenSystem::add(Tween t, Cold c, bool targetGone) {
    if (!(t.duration > 0.0f)) t.duration = 0.0f;
    c.id = nextId_++;
    TweenId id = c.id;
    if (targetGone) t.state.hold |= kDead;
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
    if (i != kNone && (!owner || cold_[i].owner == owner)) tweens_[i].state.hold |= kDead;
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
    t.state.kind = kind;
    t.ends.v = {&target, from, to - from};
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
    t.state.kind = kind;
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
    t.state.kind = Kind::Value;
    t.duration = duration;
    t.ends.f = {set, from, to - from};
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
template <TweenSystem::Kind K> inline void TweenSystem::apply(Tween& t, std::size_t i, float e) {
    Vectors& v = t.ends.v;
    if constexpr (K == Kind::Scale) {
        v.object->setLocalScale(v.from + v.span * e);
    } else if constexpr (K == Kind::Value) {
        Floats& f = t.ends.f;
        f.set(f.from + f.span * e);
    } else if constexpr (K == Kind::Move) {
        v.object->setPosition(v.from + v.span * e);
    } else if constexpr (K == Kind::MoveLocal) {
        v.object->setLocalPosition(v.from + v.span * e);
    } else if constexpr (K == Kind::Rotate) {
        v.object->setRotation(slerp(cold_[i].extra->fromQ, cold_[i].extra->toQ, e));
    } else {
        v.object->setLocalRotation(slerp(cold_[i].extra->fromQ, cold_[i].extra->toQ, e));
    }
}

// Whether a held tween runs this frame, and for how long: its clock's frame, less what its delay takes.
bool TweenSystem::release(Tween& t, Clock clock, float& dt) {
    if (t.state.hold & kDead) return false;
    if (t.state.hold & kFresh) {
        t.state.hold &= ~kFresh;
        return false;
    }
    dt = t.state.hold & kUnscaled ? clock.real : clock.scaled;
    if (!(t.state.hold & kDelayed)) return true;
    t.delay -= dt;
    if (t.delay > 0.0f) return false;
    dt = -t.delay;
    t.delay = 0.0f;
    t.state.hold &= kUnscaled;
    return true;
}

// The curve at a running tween's progress (below 1), exactly as curves::at gives it: forward the
// progress cannot reach 1 and back one less it cannot reach 0, so each way needs one end test only.
// Inline in each kind's loop, which then runs straight through for a tween going forward.
[[gnu::always_inline]] inline float eased(Ease ease, float progress, bool reversed) {
    if (!reversed) [[likely]]
        return progress > 0.0f ? curves::inside(ease, progress) : 0.0f;
    const float back = 1.0f - progress;
    return back < 1.0f ? curves::inside(ease, back) : 1.0f;
}

// A tween at its end lands exactly on it (0 or 1 itself, not the curve's float result), then turns
// back or ends. Returns whether it ended.
template <TweenSystem::Kind K> bool TweenSystem::finish(std::size_t i) {
    Tween& t = tweens_[i];
    apply<K>(t, i, t.reversed ? 0.0f : 1.0f);
    if (t.backAndForth) {
        t.reversed = !t.reversed;
        t.elapsed = 0.0f;
        return false;
    }
    t.state.hold |= kDead;
    Extra* more = cold_[i].extra.get();
    std::function<void()> done = more ? std::move(more->complete) : nullptr;
    if (done) done(); // may add tweens: `t` is not used after this
    return true;
}

// Runs the tweens from `i` on while they are of kind K, up to `n`; returns where that stretch ends.
// Games start tweens of one kind together, so a stretch is long and its loop knows what it applies.
// Inline in the frame loop, so a stretch of one (kinds taking turns) costs no call either.
template <TweenSystem::Kind K>
[[gnu::always_inline]] inline std::size_t TweenSystem::run(std::size_t i, std::size_t n, Clock clock,
                                                           bool& anyDead) {
    for (; i < n; ++i) {
        Tween& t = tweens_[i];
        float dt = clock.scaled;
        if (std::bit_cast<std::uint16_t>(t.state) != std::bit_cast<std::uint16_t>(State{K, 0})) [[unlikely]] {
            if (t.state.kind != K) break;
            if (!release(t, clock, dt)) {
                anyDead = anyDead || t.dead();
                continue;
            }
        }
        t.elapsed += dt;
        // A duration kept as zero (see add) makes this infinite or not a number: not below 1 either way.
        float progress = t.elapsed / t.duration;
        if (progress < 1.0f) [[likely]] {
            apply<K>(t, i, eased(t.ease, progress, t.reversed));
            continue;
        }
        anyDead = finish<K>(i) || anyDead;
    }
    return i;
}

void TweenSystem::lateFrame(World& world) {
    const Clock clock{world.time().frameTime(), world.time().realFrameTime()};
    bool anyDead = false;
    // Index loops: a completion may add tweens, which start counting next frame.
    std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n;) {
        switch (tweens_[i].state.kind) {
        case Kind::Scale:
            i = run<Kind::Scale>(i, n, clock, anyDead);
            break;
        case Kind::Move:
            i = run<Kind::Move>(i, n, clock, anyDead);
            break;
        case Kind::MoveLocal:
            i = run<Kind::MoveLocal>(i, n, clock, anyDead);
            break;
        case Kind::Rotate:
            i = run<Kind::Rotate>(i, n, clock, anyDead);
            break;
        case Kind::RotateLocal:
            i = run<Kind::RotateLocal>(i, n, clock, anyDead);
            break;
        case Kind::Value:
            i = run<Kind::Value>(i, n, clock, anyDead);
            break;
        }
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
