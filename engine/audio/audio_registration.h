#pragma once

namespace engine {

class Registry;

// Registers AudioSource, the one sound component content may place.
void registerAudioTypes(Registry& registry);

} // namespace engine
