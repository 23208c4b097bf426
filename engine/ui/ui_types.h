#pragma once

#include "engine/data/load_context.h"
#include "engine/render/font.h"
#include "engine/render/render_types.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// "None", "Horizontal", "Vertical", "Radial" (or 0..3).
std::optional<FillMode> fillModeFromName(std::string_view name);
// "TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft",
// "Bottom", "BottomRight" (or 0..8).
std::optional<TextAlign> textAlignFromName(std::string_view name);

bool readValue(const Json& j, FillMode& out, LoadContext& ctx);
bool readValue(const Json& j, TextAlign& out, LoadContext& ctx);
// Their names, for the component reference.
std::string kindName(const FillMode*);
std::string kindName(const TextAlign*);

} // namespace engine
