/*
 * Turns JSON text into one canonical layout in two steps: a strict parse that refuses repeated
 * keys, then a recursive writer that decides for each container whether it fits on one line. The
 * parsed tree keeps member order, so the output depends on the values and their order but not on
 * the input's whitespace. The writer tries the one-line form first and opens a container only when
 * it is too deep or too wide.
 */
#include "tools/content_format/content_format.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <vector>

namespace content_format {

namespace {

using Json = nlohmann::ordered_json;

// Containers nested this deep or less may share one line.
constexpr int kMaxInlineDepth = 2;

// A scalar has depth 0 and an empty container 1; {"a": [1]} has 2 and may still share a line.
int depthOf(const Json& v) {
    if (!v.is_structured()) return 0;
    int deepest = 0;
    for (const auto& item : v)
        deepest = std::max(deepest, depthOf(item));
    return deepest + 1;
}

std::string scalarText(const Json& v) {
    return v.dump(-1, ' ', false);
}

// Going through a JSON string gives keys the same quoting and escaping as text values.
std::string keyText(const std::string& key) {
    return Json(key).dump(-1, ' ', false) + ": ";
}

std::string inlineText(const Json& v) {
    if (!v.is_structured()) return scalarText(v);
    std::string out(1, v.is_object() ? '{' : '[');
    bool first = true;
    if (v.is_object()) {
        for (const auto& [key, item] : v.items()) {
            out += (first ? "" : ", ") + keyText(key) + inlineText(item);
            first = false;
        }
    } else {
        for (const auto& item : v) {
            out += (first ? "" : ", ") + inlineText(item);
            first = false;
        }
    }
    out += v.is_object() ? '}' : ']';
    return out;
}

class Writer {
  public:
    std::string take() { return std::move(out_); }

    // Writes the value whose line starts with `lead` (indent and key); `tail` follows it on its last line.
    void value(const Json& v, const std::string& lead, const std::string& tail, std::size_t indent) {
        if (fitsOneLine(v, lead, tail)) {
            out_ += lead + inlineText(v) + tail + "\n";
            return;
        }
        const std::string inner(indent + 2, ' ');
        out_ += lead + (v.is_object() ? "{" : "[") + "\n";
        // Counts the members still to come, so the last one gets no comma: with two members,
        // --left gives 1, then 0.
        std::size_t left = v.size();
        if (v.is_object()) {
            for (const auto& [key, item] : v.items())
                value(item, inner + keyText(key), --left ? "," : "", indent + 2);
        } else {
            for (const auto& item : v)
                value(item, inner, --left ? "," : "", indent + 2);
        }
        out_ += std::string(indent, ' ') + (v.is_object() ? "}" : "]") + tail + "\n";
    }

  private:
    static bool fitsOneLine(const Json& v, const std::string& lead, const std::string& tail) {
        // Scalars and empty containers cannot be split, so they stay on one line even beyond the
        // width.
        if (!v.is_structured() || v.empty()) return true;
        if (depthOf(v) > kMaxInlineDepth) return false;
        return lead.size() + inlineText(v).size() + tail.size() <= kLineWidth;
    }

    std::string out_;
};

// Parses like the scene loader, and also refuses an object that repeats a key.
std::optional<Json> parseStrict(std::string_view text, std::string& error) {
    // A stack with one key set per open object; the top belongs to the innermost, so siblings and
    // parents may use the same key.
    std::vector<std::set<std::string>> keysOfOpenObjects;
    std::string repeated;
    auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) keysOfOpenObjects.emplace_back();
        if (event == Json::parse_event_t::object_end) keysOfOpenObjects.pop_back();
        // insert reports false for a key already in the set. Only the first repeat is kept for the
        // message.
        if (event == Json::parse_event_t::key &&
            !keysOfOpenObjects.back().insert(parsed.get<std::string>()).second && repeated.empty())
            repeated = parsed.get<std::string>();
        // Returning false would drop the value from the tree.
        return true;
    };
    try {
        // Throws on malformed input and on text left after the document; both end in the catch
        // below.
        Json doc = Json::parse(text.begin(), text.end(), watch);
        if (!repeated.empty()) {
            error = "an object repeats the key \"" + repeated + "\"";
            return std::nullopt;
        }
        return doc;
    } catch (const Json::exception& ex) {
        error = ex.what();
        return std::nullopt;
    }
}

} // namespace

std::optional<std::string> format(std::string_view text, std::string& error) {
    auto doc = parseStrict(text, error);
    if (!doc) return std::nullopt;
    Writer writer;
    writer.value(*doc, "", "", 0);
    return writer.take();
}

} // namespace content_format
