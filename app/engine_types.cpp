#include "app/engine_types.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"

namespace crater {

void registerEngineTypes(engine::Registry&) {}

void installEngineSystems(engine::World&, engine::AssetStore&, const std::string&, const Options&) {}

std::optional<glm::vec2> locateOnScreen(engine::World&, engine::Object&) {
    return std::nullopt;
}

} // namespace crater
