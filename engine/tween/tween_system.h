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
        std::function<void()> complete;
    };
    // What the per-frame loop reads of every tween, packed together.
    struct Tween {
        Object* object = nullptr; // alive while the tween is: destroyed objects drop their tweens
        Vec3 fromV{0}, toV{0};    // a value tween's floats are the x of these
        float duration = 0;
        float elapsed = 0;
        float delay = 0;
        Kind kind = Kind::Value;
        Ease ease = kDefaultEase;
        // Bits, so that a tween fits in 48 bytes.
        bool unscaled : 1 = false;
        bool backAndForth : 1 = false;
        bool reversed : 1 = false;
        bool fresh : 1 = true; // made this frame: starts counting on the next one
        bool dead : 1 = false;
    };
    // The rest of a tween, at the same index of a list of its own.
    struct Cold {
        TweenId id = 0;
        std::uint64_t objectSerial = 0;
        // A value tween's component (alive while the tween is: a component that goes drops its
        // tweens) and what it sets.
        Component* owner = nullptr;
        std::function<void(float)> set;
        std::unique_ptr<Extra> extra;
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    Builder add(Tween t, Cold c);
    Builder vectorTween(Kind kind, Object& target, Vec3 from, Vec3 to, float duration);
    Builder rotationTween(Kind kind, Object& target, Quat from, Quat to, float duration);
    std::size_t find(TweenId id) const; // the index, or kNone
    void kill(TweenId id, const Component* owner = nullptr);
    void forget(const Cold& c);
    Extra& extra(Cold& c);
    void apply(std::size_t i, float eased);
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
