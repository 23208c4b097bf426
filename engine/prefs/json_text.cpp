/*
 * Parses JSON text into an ordered tree under size and depth limits, and writes floats and strings
 * as JSON text. parseJson drives BoundedSax, whose callbacks attach each value to the innermost
 * open container, or to the root when none is open; a callback that returns false ends the parse.
 * The string helpers lean on the library's dump, which throws on invalid UTF-8 in its default mode
 * and substitutes characters in replace mode.
 */
#include "engine/prefs/json_text.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Builds the tree itself rather than through nlohmann's DOM builder: that one finds each ordered_json
// key by a linear search (a 1 MB object of short keys takes seconds), and nothing stops it going deep.
// Here keys are hashed per open object and the parse stops as soon as a container opens too deep.
class BoundedSax {
  public:
    BoundedSax(Json& root, int maxDepth, std::string& error)
        : root_(root), maxDepth_(maxDepth), error_(error) {}

    bool null() { return add(Json(nullptr)); }
    bool boolean(bool v) { return add(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return add(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return add(Json(v)); }
    bool number_float(Json::number_float_t v, const std::string&) { return add(Json(v)); }
    bool string(std::string& v) { return add(Json(std::move(v))); }
    bool binary(Json::binary_t& v) { return add(Json::binary(std::move(v))); }
    // The parser reports a key and its value separately, so the key waits in the open object until
    // place uses it.
    bool key(std::string& v) {
        open_.back().key = std::move(v);
        return true;
    }

    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        error_ = ex.what();
        return false;
    }

  private:
    // index maps a key to its position in the object's member vector, not to an address, because
    // the vector may move its elements as it grows.
    struct Open {
        Json* value;
        std::string key;
        std::unordered_map<std::string, std::size_t> index;
    };

    bool add(Json&& v) {
        place(std::move(v));
        return true;
    }

    // Pointers to open containers stay valid: a container's parent gains no members until it closes.
    Json* place(Json&& v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Open& parent = open_.back();
        if (parent.value->is_array()) {
            auto& items = parent.value->get_ref<Json::array_t&>();
            items.push_back(std::move(v));
            return &items.back();
        }
        auto& members = parent.value->get_ref<Json::object_t&>();
        // For {"a":1,"b":2,"a":3} the second "a" finds position 0 and overwrites it, giving
        // {"a":3,"b":2}. try_emplace copies the key, so parent.key is still intact for the move
        // below.
        const auto [at, fresh] = parent.index.try_emplace(parent.key, members.size());
        if (!fresh)
            return &((members.begin() + static_cast<std::ptrdiff_t>(at->second))->second =
                         std::move(v)); // a repeated key: the last wins
        members.emplace_back(std::move(parent.key), std::move(v));
        return &members.back().second;
    }

    bool open(Json&& container) {
        // Tested before the container is placed. With maxDepth 1, {"a":[]} opens the object at
        // size 0 and is refused at the array, when the size is 1.
        if (static_cast<int>(open_.size()) >= maxDepth_) {
            error_ = "JSON nesting exceeds depth " + std::to_string(maxDepth_);
            return false;
        }
        // place runs before the push, while the parent is still the last entry; an empty key and
        // index start the new level.
        open_.push_back({place(std::move(container)), {}, {}});
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    int maxDepth_;
    std::string& error_;
    std::vector<Open> open_;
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
        // reason is filled by the depth check or by parse_error, so the generic text is only a
        // fallback.
        error = reason.empty() ? "JSON parse failed" : reason;
    } catch (const std::exception& ex) {
        error = ex.what();
    }
    return std::nullopt;
}

std::string formatFloatShortest(float v) {
    if (std::isnan(v)) return "0.0";
    // With NaN and the infinities gone, to_chars can yield only digits, sign, point and exponent,
    // which fit easily in the buffer.
    if (std::isinf(v)) v = std::copysign(std::numeric_limits<float>::max(), v);
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, v);
    std::string text(buf, result.ptr);
    // 3 becomes "3.0", while "0.5" and "1e+20" already read as floats and stay as they are.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

std::string jsonQuote(std::string_view s) {
    return dumpReplacing(Json(std::string(s)));
}

// Dumps the string in strict mode and discards the text; the only result of interest is whether a
// type_error is thrown.
bool isValidUtf8(std::string_view s) {
    try {
        (void)Json(std::string(s)).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

} // namespace engine
