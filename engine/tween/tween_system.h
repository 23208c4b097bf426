#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/system.h"
#include "engine/tween/easing.h"

#include <cstdint>
#include <functional>
#include <memory>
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
        Builder& pingPong(); // back and forth for ever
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
    Builder value(Component& owner, float from, float to, float duration, std::function<void(float)> set);

    void cancel(TweenId id);
    void cancelAll(const Object& target);
    bool isTweening(const Object& target) const;
    std::size_t activeCount() const { return tweens_.size(); }

    void lateFrame(World& world) override;

  private:
    enum class Kind { Scale, Move, MoveLocal, Rotate, RotateLocal, Value };
    struct Tween {
        TweenId id = 0;
        Kind kind = Kind::Value;
        Ref<Object> object;
        Ref<Component> owner;
        Vec3 fromV{0}, toV{0};
        Quat fromQ{kIdentity}, toQ{kIdentity};
        float fromF = 0, toF = 0;
        std::function<void(float)> set;
        float duration = 0;
        float elapsed = 0;
        float delay = 0;
        Ease ease = kDefaultEase;
        bool unscaled = false;
        bool pingPong = false;
        bool reversed = false;
        bool fresh = true; // made this frame: starts counting on the next one
        bool dead = false;
        std::function<void()> complete;
    };

    Builder add(Tween t);
    Tween* find(TweenId id);
    bool targetAlive(const Tween& t) const;
    void apply(Tween& t, float eased);

    std::vector<Tween> tweens_;
    TweenId nextId_ = 1;
};

// The tweens of the world the object lives in.
TweenSystem& tweensOf(World& world);

} // namespace engine
