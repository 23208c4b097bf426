#pragma once

namespace engine {
class Registry;
}

namespace crater {

// Registers the splash, splash-with-bar, loading screen and self-hiding overlay drivers.
void registerScreensTypes(engine::Registry& registry);

} // namespace crater
