#include "game/core/core_types.h"

#include "engine/data/registry.h"

namespace crater {

void registerCoreTypes(engine::Registry&) {}

} // namespace crater
