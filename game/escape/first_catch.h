#pragma once

#include "engine/core/component.h"

namespace crater {

// Kept for the level volumes that carry it; it has nothing to do.
class FirstCatch : public engine::Component {};

} // namespace crater
