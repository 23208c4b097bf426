/*
 * Describes the animator and its state machine to the registry, pairing each data name with a
 * member. The records come before the types that hold them: states and transitions, then the
 * machine, then the animator.
 */
#include "engine/anim/anim_registration.h"

#include "engine/anim/anim_codecs.h"
#include "engine/anim/animator.h"
#include "engine/data/registry.h"

namespace engine {

void registerAnimTypes(Registry& r) {
    r.record<AnimState>("AnimState")
        .field("name", &AnimState::name)
        .field("length", &AnimState::length)
        .field("loop", &AnimState::loop)
        .field("events", &AnimState::events);
    // An empty trigger makes a transition go by exitTime; an empty or "*" from makes it apply in
    // any state.
    r.record<AnimTransition>("AnimTransition")
        .field("from", &AnimTransition::from)
        .field("to", &AnimTransition::to)
        .field("trigger", &AnimTransition::trigger)
        .field("exitTime", &AnimTransition::exitTime);
    r.record<StateMachine>("StateMachine")
        .field("states", &StateMachine::states)
        .field("transitions", &StateMachine::transitions)
        .field("initial", &StateMachine::initial);
    r.type<Animator>("Animator")
        .field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("events", &Animator::events)
        .field("poses", &Animator::poses)
        .op("SetTrigger", &Animator::setTrigger)
        .op("ResetTrigger", &Animator::clearTrigger);
}

} // namespace engine
