#pragma once

#include "engine/render/mesh_data.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Builds the procedural mesh a scene names: "sphere" or "sphere:<detail 0..5>" (detail 3 when left
// out), "box", "quad", "disc", "ring", "cylinder", "cone", "ship", "rocket". The one reader of these
// descriptions, for drawing and for mesh colliders alike. On a description that names no mesh, returns
// nullopt and sets error to a one-line reason.
std::optional<MeshData> meshFromDescription(std::string_view description, std::string& error);

} // namespace engine
