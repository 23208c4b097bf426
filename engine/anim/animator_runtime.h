#pragma once

#include "engine/anim/state_machine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Plays one controller. A set trigger stays set until a transition consumes it. Each check looks at the
// current state's transitions, then the any-state ones, in their order; the first that is due is taken.
// An any-state transition into the state already playing consumes its trigger without restarting it.
// Triggers are checked once, at the start of each update, so one update consumes at most one trigger.
// Exit-time transitions are taken at the exact moment they fall due; the rest of the update's time
// goes to the next state.
class AnimatorRuntime {
  public:
    using EventHandler = std::function<void(const std::string& event)>;

    explicit AnimatorRuntime(std::shared_ptr<const StateMachine> controller);

    // False, and nothing changes, when no transition uses the trigger (the caller logs a warning).
    bool setTrigger(const std::string& name);
    void clearTrigger(const std::string& name);
    bool triggerSet(const std::string& name) const {
        auto it = triggers_.find(name);
        return it != triggers_.end() && it->second;
    }

    // Takes due transitions and plays dt seconds, firing the clip events passed on the way.
    // Looping states fire their events once per pass, other states once.
    void update(float dt, const EventHandler& onEvent);

    const std::string& currentState() const;
    // Time in the current state over its length; grows past 1 (whole passes for a looping state).
    float stateProgress() const;
    bool isInState(std::string_view name) const { return currentState() == name; }
    bool hasTrigger(const std::string& name) const { return triggers_.contains(name); }
    bool hasState(const std::string& name) const { return stateIndices_.contains(name); }

  private:
    struct Clip {
        float length = 0;
        bool loop = false;
        std::vector<std::pair<float, std::string>> events; // sorted by time
    };

    int stateIndex(const std::string& name) const;
    bool takeDueTransition(bool triggers);
    bool take(const AnimTransition& transition, bool fromAny, bool triggers);
    bool due(const AnimTransition& transition) const;
    float exitSeconds(const AnimTransition& transition) const;
    float nextExitSeconds() const;
    bool exitCandidate(const AnimTransition& transition, bool fromAny) const;
    void enter(int index);
    void playTo(float end, const EventHandler& onEvent);
    void firePass(long pass, float from, float to, const EventHandler& onEvent) const;

    std::shared_ptr<const StateMachine> controller_;
    std::unordered_map<std::string, int> stateIndices_;
    std::vector<Clip> clips_;
    // Every trigger a transition names, and whether it is set: setting one allocates nothing.
    std::map<std::string, bool, std::less<>> triggers_;
    int current_ = -1;
    float time_ = 0;
    bool firstPlay_ = true;
};

} // namespace engine
