#pragma once

namespace engine {

class Registry;

// Registers NavArea and NavAgent.
void registerNavTypes(Registry& registry);

} // namespace engine
