#pragma once

namespace engine {
class Registry;
}

namespace crater {

// Registers ServerCalling (and its record Data), AnalyticsStarter and ATTAcess.
void registerStartupTypes(engine::Registry& registry);

} // namespace crater
