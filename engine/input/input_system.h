#pragma once

#include "engine/core/system.h"
#include "engine/input/input_state.h"

namespace engine {

class World;

// The world's input: whoever feeds events (the window, the script player, a test) calls
// state().beginFrame() before feeding a frame's events and World::step afterwards.
class InputSystem : public System {
  public:
    InputState& state() { return state_; }
    const InputState& state() const { return state_; }

  private:
    InputState state_;
};

// The input of the world the game runs in; an empty state when there is none.
InputState& inputOf(World& world);

} // namespace engine
