#pragma once

#include "engine/core/component.h"

namespace crater {

// The tracking-permission step of other platforms; on this one there is nothing to ask.
class ATTAcess : public engine::Component {};

} // namespace crater
