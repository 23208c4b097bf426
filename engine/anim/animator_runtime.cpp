/*
 * Plays a state machine by splitting each update at the moments when exit-time transitions fall
 * due. The constructor turns the states into clips with sorted events, and update then alternates
 * between taking a due transition and playing up to the next exit. The clock counts seconds since
 * the state was entered and is not wrapped for loops; passes are worked out from it when events
 * fire. Clips and the controller's states share one index.
 */
#include "engine/anim/animator_runtime.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Guards against controllers that would spin: exit-time loops between states, near-zero clip lengths.
constexpr int kMaxTransitionsPerUpdate = 8;
constexpr long kMaxPassesPerUpdate = 1000;
// Shorter clips count as having no length, which keeps them out of every division by length.
constexpr float kMinLength = 1e-4f;

bool isAnyState(const std::string& name) {
    return name.empty() || name == "*";
}

// currentState returns a reference, so the empty name needs an object that outlives the call.
const std::string kNoState;

} // namespace

AnimatorRuntime::AnimatorRuntime(std::shared_ptr<const StateMachine> controller)
    : controller_(controller ? std::move(controller) : std::make_shared<const StateMachine>()) {
    for (const AnimState& state : controller_->states) {
        // emplace keeps the first of two states with the same name, so transitions lead to that
        // one.
        stateIndices_.emplace(state.name, static_cast<int>(clips_.size()));
        Clip clip{std::max(state.length, 0.0f), state.loop, state.events};
        // An event timed 1.5 in a clip of length 1 fires at 1 instead of being lost.
        for (auto& [time, name] : clip.events)
            time = std::clamp(time, 0.0f, clip.length);
        // Stable, so events at the same time fire in the order of the data.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        clips_.push_back(std::move(clip));
    }
    for (const AnimTransition& transition : controller_->transitions) {
        if (!transition.trigger.empty()) triggers_.emplace(transition.trigger, false);
    }
    // An unknown initial state falls back to the first; with no states, current_ stays -1 and
    // update does nothing.
    const int initial = stateIndex(controller_->initial);
    if (initial >= 0) {
        enter(initial);
    } else if (!clips_.empty()) {
        enter(0);
    }
}

bool AnimatorRuntime::setTrigger(const std::string& name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end()) return false;
    it->second = true;
    return true;
}

void AnimatorRuntime::clearTrigger(const std::string& name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) it->second = false;
}

const std::string& AnimatorRuntime::currentState() const {
    if (current_ < 0) return kNoState;
    return controller_->states[static_cast<std::size_t>(current_)].name;
}

float AnimatorRuntime::stateProgress() const {
    if (current_ < 0) return 0;
    const float length = clips_[static_cast<std::size_t>(current_)].length;
    return length < kMinLength ? 1.0f : time_ / length;
}

// Example: state A of length 1 leaves for B at exitTime 0.75. An update of 1 second from A's start
// plays A to 0.75, takes the transition and plays B for the remaining 0.25.
void AnimatorRuntime::update(float dt, const EventHandler& onEvent) {
    if (current_ < 0) return;
    float remaining = dt > 0 ? dt : 0;
    int taken = 0;
    bool triggers = true; // only the check at the start of an update consumes a trigger
    while (true) {
        const bool tookOne = taken < kMaxTransitionsPerUpdate && takeDueTransition(triggers);
        triggers = false;
        if (tookOne) {
            ++taken;
            continue;
        }
        // Tested after the transition check, so an exit falling due exactly at the end of the
        // update is still taken, and an update of zero time can still consume a trigger.
        if (remaining <= 0) return;
        const float full = time_ + remaining;
        // Once the limit is reached, the rest of the time is played in the current state without
        // further splits.
        const float exit = taken < kMaxTransitionsPerUpdate ? nextExitSeconds() : full;
        if (exit < full) {
            remaining -= exit - time_;
            playTo(exit, onEvent);
            continue;
        }
        remaining = 0;
        playTo(full, onEvent);
    }
}

int AnimatorRuntime::stateIndex(const std::string& name) const {
    const auto found = stateIndices_.find(name);
    return found == stateIndices_.end() ? -1 : found->second;
}

// The state's own transitions get a full pass before the any-state ones, wherever they stand in
// the list.
bool AnimatorRuntime::takeDueTransition(bool triggers) {
    const std::string& current = currentState();
    for (const AnimTransition& transition : controller_->transitions) {
        if (!isAnyState(transition.from) && transition.from == current && take(transition, false, triggers)) {
            return true;
        }
    }
    for (const AnimTransition& transition : controller_->transitions) {
        if (isAnyState(transition.from) && take(transition, true, triggers)) return true;
    }
    return false;
}

bool AnimatorRuntime::take(const AnimTransition& transition, bool fromAny, bool triggers) {
    if (!transition.trigger.empty() && !triggers) return false;
    if (!due(transition)) return false;
    const int target = stateIndex(transition.to);
    // An unknown target returns before the trigger is cleared, so a later transition may still use
    // it.
    if (target < 0) return false;
    if (!transition.trigger.empty()) clearTrigger(transition.trigger);
    if (fromAny && target == current_) return false;
    enter(target);
    return true;
}

bool AnimatorRuntime::due(const AnimTransition& transition) const {
    if (!transition.trigger.empty()) return triggerSet(transition.trigger);
    return time_ >= exitSeconds(transition);
}

float AnimatorRuntime::exitSeconds(const AnimTransition& transition) const {
    const float length = clips_[static_cast<std::size_t>(current_)].length;
    // The result is not limited to one pass: exitTime 2.5 with length 2 gives 5 seconds, halfway
    // through a loop's third pass.
    return length < kMinLength ? 0.0f : transition.exitTime * length;
}

// Leaves out the transitions that take would refuse, so play is not split where nothing can
// happen.
bool AnimatorRuntime::exitCandidate(const AnimTransition& transition, bool fromAny) const {
    if (!transition.trigger.empty()) return false;
    const int target = stateIndex(transition.to);
    return target >= 0 && !(fromAny && target == current_);
}

float AnimatorRuntime::nextExitSeconds() const {
    float next = std::numeric_limits<float>::infinity();
    const std::string& current = currentState();
    for (const AnimTransition& transition : controller_->transitions) {
        const bool fromAny = isAnyState(transition.from);
        if (!fromAny && transition.from != current) continue;
        if (!exitCandidate(transition, fromAny)) continue;
        const float seconds = exitSeconds(transition);
        // Strictly later than the clock: stopping at the present moment would use up no time and
        // the loop in update would not advance.
        if (seconds > time_) next = std::min(next, seconds);
    }
    return next;
}

void AnimatorRuntime::enter(int index) {
    current_ = index;
    time_ = 0;
    firstPlay_ = true;
}

void AnimatorRuntime::playTo(float end, const EventHandler& onEvent) {
    const float start = time_;
    const bool firstPlay = firstPlay_;
    // The clock moves before the events fire, so a handler that asks for the progress sees the end
    // of this stretch. A trigger set by a handler waits for the next update.
    time_ = end;
    firstPlay_ = false;
    const Clip& clip = clips_[static_cast<std::size_t>(current_)];
    if (!onEvent || clip.events.empty()) return;
    if (clip.length < kMinLength) {
        // A clip with no length fires all its events once per entry.
        if (!firstPlay) return;
        for (const auto& event : clip.events)
            onEvent(event.second);
        return;
    }
    const long firstPass = static_cast<long>(std::floor(start / clip.length));
    // With length 2, playing from 3 to 6.5 covers passes 1 to 3. A clip that does not loop has
    // only pass 0, so once its clock is a full length or more past the start of that pass, the
    // loop below is empty.
    const long lastPass = clip.loop ? static_cast<long>(std::floor(end / clip.length)) : 0;
    for (long pass = std::max(firstPass, lastPass - kMaxPassesPerUpdate); pass <= lastPass; ++pass) {
        firePass(pass, start, end, onEvent);
    }
}

// An event at the clip's start fires as the clock leaves it, any other as the clock reaches it, so the
// start of one pass and the end of the previous each fire once, and an exit at the end still sees the
// last event.
void AnimatorRuntime::firePass(long pass, float from, float to, const EventHandler& onEvent) const {
    const Clip& clip = clips_[static_cast<std::size_t>(current_)];
    const double offset = static_cast<double>(pass) * clip.length;
    for (const auto& [time, name] : clip.events) {
        // With length 2 and steps 3 to 4 and 4 to 5, an event at time 2 fires in the first step
        // and one at time 0 in the second, though both fall at 4.
        const double at = offset + time;
        const bool passed = time == 0 ? (from <= at && at < to) : (from < at && at <= to);
        if (passed) onEvent(name);
    }
}

} // namespace engine
