// Bounded JSON reading and the JSON text helpers, on arbitrary bytes.
#include "engine/prefs/json_text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// Depth of the deepest container, without recursion: a broken bound must not hide behind a stack
// overflow of the checker itself.
int depthOf(const Json& root) {
    int deepest = 0;
    // A container at the root counts as depth 1, so [[1]] gives 2 and a bare number 0.
    std::vector<std::pair<const Json*, int>> todo{{&root, 0}};
    while (!todo.empty()) {
        // Copied out, since pop_back destroys the entry.
        auto [j, d] = todo.back();
        todo.pop_back();
        if (!j->is_structured()) continue;
        deepest = std::max(deepest, d + 1);
        for (const auto& child : *j)
            todo.emplace_back(&child, d + 1);
    }
    return deepest;
}

void check(bool ok) {
    if (!ok) std::abort();
}

void fuzzParse(std::string_view text, const engine::JsonLimits& limits) {
    std::string error;
    auto doc = engine::parseJson(text, limits, error);
    if (!doc) {
        check(!error.empty());
        return;
    }
    check(text.size() <= limits.maxBytes);
    check(depthOf(*doc) <= limits.maxDepth);
    // What was read writes out as text that reads back the same.
    const std::string once = doc->dump();
    // The byte limit is the exact length of the text, so a limit that is one too strict fails
    // here.
    auto again = engine::parseJson(once, engine::JsonLimits{once.size(), limits.maxDepth}, error);
    check(again.has_value());
    check(again->dump() == once);
}

void fuzzQuote(std::string_view bytes) {
    const std::string quoted = engine::jsonQuote(bytes);
    std::string error;
    auto back = engine::parseJson(quoted, engine::JsonLimits{quoted.size(), 1}, error);
    check(back.has_value() && back->is_string());
    // Invalid bytes cannot come back unchanged from JSON text, so just valid UTF-8 is compared.
    if (engine::isValidUtf8(bytes)) check(back->get<std::string>() == bytes);
}

void fuzzFloat(std::string_view bytes) {
    if (bytes.size() < sizeof(float)) return;
    float v;
    // Copied because the input need not be aligned for a float.
    std::memcpy(&v, bytes.data(), sizeof v);
    const std::string text = engine::formatFloatShortest(v);
    std::string error;
    auto back = engine::parseJson(text, engine::JsonLimits{}, error);
    // The text must read as a floating-point number: 1 written without a fraction or exponent
    // would parse as an integer and abort. Infinities and NaN must give such a number too, but its
    // value is not compared.
    check(back.has_value() && back->is_number_float());
    if (std::isfinite(v)) check(static_cast<float>(back->get<double>()) == v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzzParse(text, engine::JsonLimits{});
    fuzzParse(text, engine::JsonLimits{1u << 20, 2});
    // Half the size is too small for any input that is not empty: accepting 10 bytes against a
    // limit of 5 would abort in fuzzParse.
    fuzzParse(text, engine::JsonLimits{size / 2, 0});
    fuzzQuote(text);
    fuzzFloat(text);
    return 0;
}
