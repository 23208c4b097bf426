#pragma once

namespace engine {

class Registry;

// NavArea, NavAgent and Animator with their fields and operations, and the records of an
// inline animator controller.
void registerNavAnimTypes(Registry& registry);

} // namespace engine
