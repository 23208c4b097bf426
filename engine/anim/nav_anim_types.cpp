/*
 * Registers the navigation and animation types with a registry through one entry point. Each
 * registration pairs the strings used in data with members and operations, so a member can be
 * renamed freely while its string must stay.
 */
#include "engine/anim/nav_anim_types.h"

#include "engine/anim/anim_codecs.h"
#include "engine/anim/animator.h"
#include "engine/data/registry.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_area.h"

namespace engine {
namespace {

void registerNavTypes(Registry& r) {
    r.type<NavArea>("NavArea")
        .field("includeLayers", &NavArea::includeLayers)
        .field("cellSize", &NavArea::cellSize)
        .field("cellHeight", &NavArea::cellHeight)
        .field("agentHeight", &NavArea::agentHeight)
        .field("agentRadius", &NavArea::agentRadius)
        .field("agentMaxClimb", &NavArea::agentMaxClimb)
        .field("agentMaxSlope", &NavArea::agentMaxSlope)
        .field("maxAgents", &NavArea::maxAgents);
    // Operations are listed beside the fields and take their names from these strings, not from
    // the methods.
    r.type<NavAgent>("NavAgent")
        .field("speed", &NavAgent::speed)
        .field("acceleration", &NavAgent::acceleration)
        .field("turnSpeed", &NavAgent::turnSpeed)
        .field("stoppingDistance", &NavAgent::stoppingDistance)
        .field("radius", &NavAgent::radius)
        .field("height", &NavAgent::height)
        .op("Stop", &NavAgent::stop)
        .op("Resume", &NavAgent::resume)
        .op("SetSpeed", &NavAgent::setSpeed)
        .op("PlaceAt", &NavAgent::placeAt);
}

// Being in the unnamed namespace, this does not clash at link time with the function of the same
// name in anim_registration.cpp. Including that function's header here would make the call below
// ambiguous.
void registerAnimTypes(Registry& r) {
    r.record<AnimState>("AnimState")
        .field("name", &AnimState::name)
        .field("length", &AnimState::length)
        .field("loop", &AnimState::loop)
        .field("events", &AnimState::events);
    r.record<AnimTransition>("AnimTransition")
        .field("from", &AnimTransition::from)
        .field("to", &AnimTransition::to)
        .field("trigger", &AnimTransition::trigger)
        .field("exitTime", &AnimTransition::exitTime);
    // Order matters in both lists: the first state is the fallback for an unknown initial, and the
    // first due transition of its group is taken.
    r.record<StateMachine>("StateMachine")
        .field("states", &StateMachine::states)
        .field("transitions", &StateMachine::transitions)
        .field("initial", &StateMachine::initial);
    // The elements of events and poses have their readers in anim_codecs.h.
    r.type<Animator>("Animator")
        .field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("events", &Animator::events)
        .field("poses", &Animator::poses)
        .op("SetTrigger", &Animator::setTrigger)
        .op("ResetTrigger", &Animator::clearTrigger);
}

} // namespace

// Both groups go into the registry passed in; nothing is kept here.
void registerNavAnimTypes(Registry& registry) {
    registerNavTypes(registry);
    registerAnimTypes(registry);
}

} // namespace engine
