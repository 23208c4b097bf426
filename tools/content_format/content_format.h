#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace content_format {

// Widest line the form writes a container on one line for, indent included.
inline constexpr std::size_t kLineWidth = 100;

// The canonical text of a content JSON document: 2-space indent, members in the order written, numbers
// in their shortest form (floats keep a ".0" so readers keep them floats), UTF-8 as it stands. A
// container of scalars, or of containers of scalars, that fits in the line width is written on one
// line; anything deeper or wider has one member per line. Ends with a newline.
// Returns nullopt and sets error when the text is not JSON or an object repeats a key (a reader would
// keep only one of them, so formatting would lose the other).
std::optional<std::string> format(std::string_view text, std::string& error);

} // namespace content_format
