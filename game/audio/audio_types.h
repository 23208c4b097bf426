#pragma once

namespace engine {
class Registry;
}

namespace crater {

// The sound service, the clip catalogue and the audio manager's scene-data names.
void registerAudioTypes(engine::Registry& registry);

} // namespace crater
