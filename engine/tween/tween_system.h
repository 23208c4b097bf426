#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/system.h"
#include "engine/tween/easing.h"

#include <cstdint>
#include <functional>
#include <memory>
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
    Builder value(Component& owner, float from, float to, float duration, std::function<void(float)> set);

    void cancel(TweenId id);
    void cancelAll(const Object& target);
    bool isTweening(const Object& target) const;
    std::size_t activeCount() const { return tweens_.size(); }

    void lateFrame(World& world) override;

  private:
    enum class Kind : std::uint8_t { Scale, Move, MoveLocal, Rotate, RotateLocal, Value };
    // What only some tweens need stays out of the per-frame loop's way.
    struct Extra {
        Quat fromQ{kIdentity}, toQ{kIdentity};
        float fromF = 0, toF = 0;
        Ref<Component> owner;
        std::function<void(float)> set;
        std::function<void()> complete;
    };
    struct Tween {
        Object* object = nullptr; // alive while the tween is: destroyed objects drop their tweens
        std::uint64_t objectSerial = 0;
        TweenId id = 0;
        Vec3 fromV{0}, toV{0};
        float duration = 0;
        float elapsed = 0;
        float delay = 0;
        Kind kind = Kind::Value;
        Ease ease = kDefaultEase;
        bool unscaled = false;
        bool backAndForth = false;
        bool reversed = false;
        bool fresh = true; // made this frame: starts counting on the next one
        bool dead = false;
        std::unique_ptr<Extra> extra;
    };

    Builder add(Tween t);
    Builder vectorTween(Kind kind, Object& target, Vec3 from, Vec3 to, float duration);
    Builder rotationTween(Kind kind, Object& target, Quat from, Quat to, float duration);
    Tween* find(TweenId id);
    const Tween* find(TweenId id) const;
    void forget(const Tween& t);
    Extra& extra(Tween& t);
    void dropDestroyedTargets();
    void apply(Tween& t, float eased);
    void objectDestroyed(World& world, Object& object) override;

    std::vector<Tween> tweens_; // in id order: ids only grow and removal keeps the order
    std::vector<std::uint64_t> destroyedSerials_;
    // The ids of each target's tweens (by object serial), dead ones included until they are removed.
    std::unordered_map<std::uint64_t, std::vector<TweenId>> byTarget_;
    TweenId nextId_ = 1;
};

// The tweens of the world the object lives in.
TweenSystem& tweensOf(World& world);

} // namespace engine
