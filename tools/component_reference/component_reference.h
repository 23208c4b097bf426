#pragma once

#include <string>

namespace engine {
class Registry;
}

namespace component_reference {

// The registry every run fills: the engine's types and the game's.
void registerEveryType(engine::Registry& registry);

// The Markdown reference of every component type and record in the registry: each type with its base,
// its fields and their value kinds, and its operations; inherited ones are marked with their origin.
std::string write(const engine::Registry& registry);

} // namespace component_reference
