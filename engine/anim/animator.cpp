/*
 * Drives an AnimatorRuntime from a component's frame callback and moves the object to the pose of
 * the state it reaches. Each frame scales the time, updates the runtime, which raises clip events
 * on the way, then starts a pose if the state changed and advances the blend. The runtime is built
 * from a copy of the controller on first access, so later edits to controller have no effect.
 */
#include "engine/anim/animator.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace engine {

void Animator::setTrigger(const std::string& name) {
    if (!runtime().setTrigger(name))
        Log::warning("Animator on '" + object().name() + "' has no trigger '" + name + "'");
}

void Animator::clearTrigger(const std::string& name) {
    runtime().clearTrigger(name);
}

const std::string& Animator::currentState() const {
    return runtime().currentState();
}

float Animator::stateProgress() const {
    return runtime().stateProgress();
}

void Animator::addEventListener(std::string event, std::function<void()> listener) {
    events.push_back({std::move(event), std::move(listener)});
}

void Animator::onFrame() {
    // A paused game holds every animation where it is, transitions included.
    const float dt = time().frameTime() * speed;
    // Written as a negation so that NaN stops here too, along with zero and negative time.
    if (!(dt > 0.0f)) return;
    runtime().update(dt, [this](const std::string& event) { raise(event); });
    // Compared once, after the update, so states merely passed through start no pose. posedState_
    // is empty only before the first start, which makes that one immediate.
    if (posedState_ != runtime().currentState()) startPose(!posedState_.has_value());
    stepPose(dt);
}

void Animator::startPose(bool atOnce) {
    posedState_ = runtime().currentState();
    blend_ = {};
    // With several poses for one state, the last one wins.
    for (std::size_t i = 0; i < poses.size(); ++i)
        if (poses[i].state == *posedState_) blend_.pose = static_cast<int>(i);
    if (blend_.pose < 0) return;
    const Object& o = object();
    blend_.fromPosition = o.localPosition();
    blend_.fromRotation = o.localRotation();
    blend_.fromScale = o.localScale();
    // The stepPose that follows in the same frame then reaches t = 1 at once.
    if (atOnce) blend_.elapsed = poses[static_cast<std::size_t>(blend_.pose)].duration;
}

void Animator::stepPose(float dt) {
    if (blend_.pose < 0 || blend_.pose >= static_cast<int>(poses.size())) return;
    const AnimatorPose& pose = poses[static_cast<std::size_t>(blend_.pose)];
    blend_.elapsed += dt;
    // Blends from the transform captured at the start, not the current one, so the motion is
    // linear: with duration 0.5 and elapsed 0.125, t is 0.25, and x going from 2 to 6 stands at 3.
    const float t = pose.duration > 0.0f ? clamp01(blend_.elapsed / pose.duration) : 1.0f;
    Object& o = object();
    if (pose.position) o.setLocalPosition(glm::mix(blend_.fromPosition, *pose.position, t));
    if (pose.rotation) o.setLocalRotation(slerp(blend_.fromRotation, *pose.rotation, t));
    if (pose.scale) o.setLocalScale(glm::mix(blend_.fromScale, *pose.scale, t));
    if (t >= 1.0f) blend_.pose = -1;
}

AnimatorRuntime& Animator::runtime() const {
    if (runtime_) return *runtime_;
    // Problems are only logged; the runtime is built regardless and copes with unknown names.
    for (const std::string& problem : checkController(controller))
        Log::warning("Animator on '" + object().name() + "': " + problem);
    runtime_ = std::make_unique<AnimatorRuntime>(std::make_shared<const StateMachine>(controller));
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
