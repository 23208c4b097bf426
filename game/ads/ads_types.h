#pragma once

namespace engine {
class Registry;
}

namespace crater {

// Registers MonetizationManager with its scene-data fields and operations.
void registerAdsTypes(engine::Registry& registry);

} // namespace crater
