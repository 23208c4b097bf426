#include "engine/anim/animator.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace engine {

void Animator::setController(AnimatorController c) {
    controller = std::move(c);
    runtime_.reset();
}

void Animator::setTrigger(const std::string& name) {
    if (!runtime().setTrigger(name))
        Log::warning("Animator on '" + object().name() + "' has no trigger '" + name + "'");
}

void Animator::resetTrigger(const std::string& name) {
    runtime().resetTrigger(name);
}

const std::string& Animator::currentState() const {
    return runtime().currentState();
}

float Animator::normalizedTime() const {
    return runtime().normalizedTime();
}

void Animator::addEventListener(std::string event, std::function<void()> listener) {
    events.push_back({std::move(event), std::move(listener)});
}

void Animator::onUpdate() {
    // A paused game holds every animation where it is, transitions included.
    const float dt = time().deltaTime() * speed;
    if (!(dt > 0.0f)) return;
    runtime().update(dt, [this](const std::string& event) { raise(event); });
}

AnimatorRuntime& Animator::runtime() const {
    if (runtime_) return *runtime_;
    for (const std::string& problem : checkController(controller))
        Log::warning("Animator on '" + object().name() + "': " + problem);
    runtime_ = std::make_unique<AnimatorRuntime>(std::make_shared<const AnimatorController>(controller));
    return *runtime_;
}

void Animator::raise(const std::string& event) const {
    // Gathered first: a call may add listeners to this animator.
    std::vector<std::function<void()>> calls;
    for (const auto& binding : events)
        if (binding.event == event && binding.call) calls.push_back(binding.call);
    for (const auto& call : calls)
        call();
}

} // namespace engine
