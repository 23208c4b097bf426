#pragma once

#include "engine/anim/animator.h"
#include "engine/data/load_context.h"

#include <string>
#include <utility>

namespace engine {

// A clip event in data: [time, "name"].
bool readValue(const Json& j, std::pair<float, std::string>& out, LoadContext& ctx);
// {"event": name, "target": path, "op": name, "arg": value}; the call is bound once the scene exists.
bool readValue(const Json& j, AnimatorEventBinding& out, LoadContext& ctx);

} // namespace engine
