#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// One pose clip of a state machine. Event times are seconds into the clip, kept inside [0, length].
struct AnimState {
    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<std::pair<float, std::string>> events; // time, event name
};

struct AnimTransition {
    std::string from; // "" or "*": from any state
    std::string to;
    std::string trigger; // "": taken when the state's normalised time reaches exitTime
    float exitTime = 1;
};

struct StateMachine {
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    std::string initial; // "" or unknown: the first state
};

// Lines describing what in the controller cannot work (unknown states, duplicate names); empty when sound.
std::vector<std::string> checkController(const StateMachine& controller);

} // namespace engine
