#pragma once

#include "engine/core/component.h"

namespace crater {

// Kept for the laser objects that carry it; it has nothing to do.
class LaserDeactivator : public engine::Component {};

} // namespace crater
