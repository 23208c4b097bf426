#pragma once

#include "engine/anim/animator_runtime.h"
#include "engine/anim/state_machine.h"
#include "engine/core/component.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What one animation event calls: in scene data {"event": name, "target": path, "op": name, "arg": value},
// the operation part as in any other binding.
struct AnimatorEventBinding {
    std::string event;
    std::function<void()> call;
};

// Where a state takes its object's local transform, reached over duration seconds of the animator's time.
// What is left unset stays as it is.
struct AnimatorPose {
    std::string state;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
    float duration = 0;
};

// Plays a state machine on game time (scaled by speed) and raises the bound operations of the clip
// events it passes. The controller is written inline in the scene data. Entering a state with a pose moves
// the object to it; the state the animator starts in takes its pose at once.
class Animator : public Component {
  public:
    StateMachine controller;
    float speed = 1.0f;
    std::vector<AnimatorEventBinding> events;
    std::vector<AnimatorPose> poses;

    // An unknown trigger logs a warning and changes nothing.
    void setTrigger(const std::string& name);
    void clearTrigger(const std::string& name);
    const std::string& currentState() const;
    bool isInState(std::string_view name) const { return currentState() == name; }
    float stateProgress() const;
    // Run after the event's bound operations.
    void addEventListener(std::string event, std::function<void()> listener);

  protected:
    void onFrame() override;

  private:
    // Made on first use, so triggers set before the first frame are kept.
    AnimatorRuntime& runtime() const;
    void raise(const std::string& event) const;
    void startPose(bool atOnce);
    void stepPose(float dt);

    struct PoseBlend {
        int pose = -1; // into poses; -1: none playing
        float elapsed = 0;
        Vec3 fromPosition{0.0f};
        Quat fromRotation{kIdentity};
        Vec3 fromScale{1.0f};
    };

    mutable std::unique_ptr<AnimatorRuntime> runtime_;
    std::optional<std::string> posedState_;
    PoseBlend blend_;
};

} // namespace engine
