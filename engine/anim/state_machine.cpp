/*
 * Checks an animator controller by name lookup: a first pass collects the state names and reports
 * repeats, then the initial state and both ends of a transition are searched for in that set.
 * Problems are collected rather than stopping the check, so one call can report several.
 */
#include "engine/anim/state_machine.h"

#include <set>

namespace engine {

namespace {

bool isAnyState(const std::string& name) {
    return name.empty() || name == "*";
}

} // namespace

std::vector<std::string> checkController(const StateMachine& controller) {
    std::vector<std::string> problems;
    std::set<std::string> names;
    for (const AnimState& state : controller.states) {
        if (!names.insert(state.name).second)
            problems.push_back("Animation state \"" + state.name + "\" is defined twice");
    }
    if (!controller.initial.empty() && !names.contains(controller.initial)) {
        problems.push_back("Initial animation state \"" + controller.initial + "\" does not exist");
    }
    for (const AnimTransition& transition : controller.transitions) {
        if (!isAnyState(transition.from) && !names.contains(transition.from)) {
            problems.push_back("Animation transition from unknown state \"" + transition.from + "\"");
        }
        // The target has no wildcard: "*" or an empty name is reported here unless a state really
        // bears it.
        if (!names.contains(transition.to)) {
            problems.push_back("Animation transition to unknown state \"" + transition.to + "\"");
        }
    }
    return problems;
}

} // namespace engine
