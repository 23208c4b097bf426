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
// {"state": name, "position": [x, y, z], "rotation": [Euler degrees], "scale": [x, y, z] or s, "duration":
// s}; all but the state may be left out.
bool readValue(const Json& j, AnimatorPose& out, LoadContext& ctx);
// How those read, for the component reference.
std::string kindName(const AnimatorEventBinding*);
std::string kindName(const AnimatorPose*);

} // namespace engine
