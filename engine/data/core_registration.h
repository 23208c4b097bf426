#pragma once

namespace engine {

class Registry;

// Registers the components of the engine core that content may place (ObjectActivator).
void registerCoreTypes(Registry& registry);

} // namespace engine
