#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Bounds for JSON that comes from outside the game (files, servers). Depth counts open arrays and
// objects; a bare scalar has depth 0.
struct JsonLimits {
    std::size_t maxBytes = 1 << 20;
    int maxDepth = 64;
};

// Parses text within the limits. The size is checked before parsing and the depth while parsing, so a
// hostile document never builds a deep tree (copying or dumping one recurses). On failure returns
// nullopt and sets error to a one-line reason. Never throws.
std::optional<nlohmann::ordered_json> parseJson(std::string_view text, const JsonLimits& limits,
                                                std::string& error);

// Shortest decimal text that reads back as the same 32-bit float. Whole numbers get ".0" so readers
// keep them floats; exponents look like "1e-07" / "1e+20". NaN is written as 0.0 and the infinities as
// the largest finite float of their sign, since JSON has no text for them.
std::string formatFloatShortest(float v);

// The text as a JSON string literal, quotes included: quote, backslash and control characters are
// escaped, invalid UTF-8 bytes become U+FFFD.
std::string jsonQuote(std::string_view s);

// True when the bytes are valid UTF-8, i.e. JSON can carry them unchanged.
bool isValidUtf8(std::string_view s);

} // namespace engine
