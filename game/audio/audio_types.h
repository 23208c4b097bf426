#pragma once

namespace engine {
class Registry;
}

namespace crater {

// The sound service, the clip catalogue, the audio manager, effect sounds and screen music: their scene-data
// names.
void registerAudioTypes(engine::Registry& registry);

} // namespace crater
