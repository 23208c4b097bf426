#pragma once

#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_runtime.h"
#include "engine/core/component.h"

#include <functional>
#include <memory>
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

// Plays a state machine on game time (scaled by speed) and raises the bound operations of the clip
// events it passes. The controller is written inline in the scene data.
class Animator : public Component {
  public:
    AnimatorController controller;
    float speed = 1.0f;
    std::vector<AnimatorEventBinding> events;

    // Replaces the controller and starts it from its initial state.
    void setController(AnimatorController c);
    // An unknown trigger logs a warning and changes nothing.
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    const std::string& currentState() const;
    bool isInState(std::string_view name) const { return currentState() == name; }
    float normalizedTime() const;
    // Run after the event's bound operations.
    void addEventListener(std::string event, std::function<void()> listener);

  protected:
    void onUpdate() override;

  private:
    // Made on first use, so triggers set before the first frame are kept.
    AnimatorRuntime& runtime() const;
    void raise(const std::string& event) const;

    mutable std::unique_ptr<AnimatorRuntime> runtime_;
};

} // namespace engine
