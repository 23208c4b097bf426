#pragma once

namespace engine {
class Registry;
}

namespace crater {

// The in-level interface, timer and panel controllers' scene-data names.
void registerProgressionTypes(engine::Registry& registry);

} // namespace crater
