#include "engine/prefs/json_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;
using DomParser = nlohmann::detail::json_sax_dom_parser<Json>;

// Builds the tree through nlohmann's own DOM builder but stops the parse as soon as a container opens
// beyond the depth limit, before anything deeper exists.
class BoundedSax {
  public:
    BoundedSax(Json& root, int maxDepth, std::string& error)
        : dom_(root, false), maxDepth_(maxDepth), error_(error) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const std::string& s) { return dom_.number_float(v, s); }
    bool string(std::string& v) { return dom_.string(v); }
    bool binary(Json::binary_t& v) { return dom_.binary(v); }
    bool key(std::string& v) { return dom_.key(v); }

    bool start_object(std::size_t n) { return enter() && dom_.start_object(n); }
    bool start_array(std::size_t n) { return enter() && dom_.start_array(n); }
    bool end_object() { return leave() && dom_.end_object(); }
    bool end_array() { return leave() && dom_.end_array(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        error_ = ex.what();
        return false;
    }

  private:
    bool enter() {
        if (++depth_ <= maxDepth_) return true;
        error_ = "JSON nesting exceeds depth " + std::to_string(maxDepth_);
        return false;
    }
    bool leave() {
        --depth_;
        return true;
    }

    DomParser dom_;
    int maxDepth_;
    int depth_ = 0;
    std::string& error_;
};

std::string dumpReplacing(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

std::optional<nlohmann::ordered_json> parseJson(std::string_view text, const JsonLimits& limits,
                                                std::string& error) {
    if (text.size() > limits.maxBytes) {
        error = "JSON text is " + std::to_string(text.size()) + " bytes, over the limit of " +
                std::to_string(limits.maxBytes);
        return std::nullopt;
    }
    try {
        Json root;
        std::string reason;
        BoundedSax sax(root, limits.maxDepth, reason);
        if (Json::sax_parse(text.begin(), text.end(), &sax)) return root;
        error = reason.empty() ? "JSON parse failed" : reason;
    } catch (const std::exception& ex) {
        error = ex.what();
    }
    return std::nullopt;
}

std::string formatFloatShortest(float v) {
    if (std::isnan(v)) return "0.0";
    if (std::isinf(v)) v = std::copysign(std::numeric_limits<float>::max(), v);
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, v);
    std::string text(buf, result.ptr);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

std::string jsonQuote(std::string_view s) {
    return dumpReplacing(Json(std::string(s)));
}

bool isValidUtf8(std::string_view s) {
    try {
        (void)Json(std::string(s)).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

} // namespace engine
