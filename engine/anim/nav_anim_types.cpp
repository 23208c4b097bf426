#include "engine/anim/nav_anim_types.h"

#include "engine/anim/anim_codecs.h"
#include "engine/anim/animator.h"
#include "engine/data/registry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"

namespace engine {
namespace {

void registerNavTypes(Registry& r) {
    r.type<NavMeshSurface>("NavMeshSurface")
        .field("includeLayers", &NavMeshSurface::includeLayers)
        .field("cellSize", &NavMeshSurface::cellSize)
        .field("cellHeight", &NavMeshSurface::cellHeight)
        .field("agentHeight", &NavMeshSurface::agentHeight)
        .field("agentRadius", &NavMeshSurface::agentRadius)
        .field("agentMaxClimb", &NavMeshSurface::agentMaxClimb)
        .field("agentMaxSlope", &NavMeshSurface::agentMaxSlope)
        .field("maxAgents", &NavMeshSurface::maxAgents);
    r.type<NavMeshAgent>("NavMeshAgent")
        .field("speed", &NavMeshAgent::speed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .op("Stop", &NavMeshAgent::stop)
        .op("Resume", &NavMeshAgent::resume)
        .op("SetSpeed", &NavMeshAgent::setSpeed)
        .op("Warp", &NavMeshAgent::warp);
}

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
    r.record<AnimatorController>("AnimatorController")
        .field("states", &AnimatorController::states)
        .field("transitions", &AnimatorController::transitions)
        .field("initial", &AnimatorController::initial);
    r.type<Animator>("Animator")
        .field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("events", &Animator::events)
        .field("poses", &Animator::poses)
        .op("SetTrigger", &Animator::setTrigger)
        .op("ResetTrigger", &Animator::resetTrigger);
}

} // namespace

void registerNavAnimTypes(Registry& registry) {
    registerNavTypes(registry);
    registerAnimTypes(registry);
}

} // namespace engine
