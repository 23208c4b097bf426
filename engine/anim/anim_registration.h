#pragma once

namespace engine {

class Registry;

// Registers the Animator and the records of its state machine (StateMachine, AnimState,
// AnimTransition).
void registerAnimTypes(Registry& registry);

} // namespace engine
