#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/system.h"
#include "engine/tween/easing.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class World;
using TweenId = std::uint64_t;

// Tweens of object scale, position and rotation, and of any float a component exposes (image fill,
// alpha). A tween runs on game time unless made unscaled, lands exactly on its end value, dies with
// its target and never touches a destroyed object. Completion callbacks may start the next tween.
class TweenSystem : public System {
  public:
    class Builder {
      public:
        Builder& ease(Ease e);
        Builder& unscaled(bool ignoreTimeScale = true);
        Builder& onComplete(std::function<void()> fn);
        Builder& backAndForth(); // back and forth for ever
        Builder& delay(float seconds);
        TweenId id() const { return id_; }

      private:
        friend class TweenSystem;
        Builder(TweenSystem& s, TweenId id) : system_(s), id_(id) {}
        TweenSystem& system_;
        TweenId id_;
    };

    Builder scale(Object& target, float to, float duration);
    Builder scale(Object& target, Vec3 to, float duration);
    Builder move(Object& target, Vec3 to, float duration);
    Builder moveLocal(Object& target, Vec3 to, float duration);
    Builder rotate(Object& target, Quat to, float duration);
    Builder rotateLocal(Object& target, Quat to, float duration);
    // A float of a component from `from` to `to`; `set` is only called while `owner` is alive.
    template <class F, class D = std::decay_t<F>>
    requires std::is_invocable_v<D&, float> Builder value(Component& owner, float from, float to,
                                                          float duration, F&& set) {
        if constexpr (Setter::fitsInline<D>()) {
            return value(owner, from, to, duration, Setter::of<D>(set), nullptr);
        } else {
            auto boxed = std::make_unique<std::function<void(float)>>(std::forward<F>(set));
            Setter s = Setter::calling(*boxed);
            return value(owner, from, to, duration, s, std::move(boxed));
        }
    }

    void cancel(TweenId id);
    void cancelAll(const Object& target);
    bool isTweening(const Object& target) const;
    std::size_t activeCount() const { return tweens_.size(); }

    void lateFrame(World& world) override;

  private:
    enum class Kind : std::uint8_t { Scale, Move, MoveLocal, Rotate, RotateLocal, Value };
    // A value tween's setter, called straight from the frame loop. A small capture of plain values
    // (a pointer, a few references) lives in it; any other callable is boxed, and this holds a pointer
    // to the box, which the tween's cold half owns.
    class Setter {
      public:
        template <class D> static constexpr bool fitsInline() {
            return sizeof(D) <= kCapture && alignof(D) <= alignof(void*) && std::is_trivially_copyable_v<D>;
        }
        template <class D> static Setter of(const D& fn) {
            Setter s;
            ::new (static_cast<void*>(s.capture_)) D(fn);
            s.call_ = [](void* capture, float v) { (*std::launder(static_cast<D*>(capture)))(v); };
            return s;
        }
        static Setter calling(std::function<void(float)>& boxed) {
            return of([f = &boxed](float v) { (*f)(v); });
        }
        void operator()(float v) { call_(capture_, v); }

      private:
        static constexpr std::size_t kCapture = 16;
        void (*call_)(void*, float);
        alignas(void*) unsigned char capture_[kCapture];
    };
    // What a vector tween moves between, and what a value tween sets: a tween is one or the other.
    struct Vectors {
        Object* object = nullptr; // alive while the tween is: destroyed objects drop their tweens
        Vec3 from{0}, span{0};    // the end less the start, taken once
    };
    struct Floats {
        Setter set;
        float from, span;
    };
    union Ends {
        Vectors v{};
        Floats f;
    };
    // What only some tweens need stays out of the per-frame loop's way.
    struct Extra {
        Quat fromQ{kIdentity}, toQ{kIdentity};
        std::function<void()> complete;
    };
    // Why a tween does not simply run on game time this frame.
    static constexpr std::uint8_t kDead = 1;
    static constexpr std::uint8_t kFresh = 2;    // made this frame: starts counting on the next one
    static constexpr std::uint8_t kDelayed = 4;  // its delay has time left
    static constexpr std::uint8_t kUnscaled = 8; // it runs on real time
    // What a tween is and whether it simply runs (`hold` zero: it runs on game time): the frame loop
    // tests both at once.
    struct State {
        Kind kind = Kind::Value;
        std::uint8_t hold = kFresh;
    };
    // What the per-frame loop reads of every tween, packed together.
    struct Tween {
        Ends ends;
        float duration = 0;
        float elapsed = 0;
        float delay = 0;
        State state;
        Ease ease = kDefaultEase;
        bool backAndForth : 1 = false;
        bool reversed : 1 = false;
        bool dead() const { return state.hold & kDead; }
    };
    static_assert(sizeof(Tween) == 48, "a tween is three quarters of a cache line");
    // The rest of a tween, at the same index of a list of its own.
    struct Cold {
        TweenId id = 0;
        std::uint64_t objectSerial = 0;
        // A value tween's component (alive while the tween is: a component that goes drops its
        // tweens) and its setter's box, when the setter is boxed.
        Component* owner = nullptr;
        std::unique_ptr<std::function<void(float)>> boxed;
        std::unique_ptr<Extra> extra;
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    Builder value(Component& owner, float from, float to, float duration, Setter set,
                  std::unique_ptr<std::function<void(float)>> boxed);
    Builder add(Tween t, Cold c, bool targetGone);
    Builder vectorTween(Kind kind, Object& target, Vec3 from, Vec3 to, float duration);
    Builder rotationTween(Kind kind, Object& target, Quat from, Quat to, float duration);
    std::size_t find(TweenId id) const; // the index, or kNone
    void kill(TweenId id, const Component* owner = nullptr);
    void forget(const Cold& c);
    Extra& extra(Cold& c);
    struct Clock {
        float scaled, real; // this frame's game time and real time
    };
    static bool release(Tween& t, Clock clock, float& dt);
    template <Kind K> void apply(Tween& t, std::size_t i, float eased); // `i` finds its cold half
    template <Kind K> bool finish(std::size_t i);
    template <Kind K> std::size_t run(std::size_t i, std::size_t n, Clock clock, bool& anyDead);
    void removeDead();
    void objectDestroyed(World& world, Object& object) override;
    void componentDestroyed(World& world, Component& component) override;

    std::vector<Tween> tweens_; // in id order: ids only grow and removal keeps the order
    std::vector<Cold> cold_;
    // The ids of each target's tweens (by object serial), dead ones included until they are removed.
    std::unordered_map<std::uint64_t, std::vector<TweenId>> byTarget_;
    TweenId nextId_ = 1;
};

// The tweens of the world the object lives in.
TweenSystem& tweensOf(World& world);

} // namespace engine
