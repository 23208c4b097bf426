/*
 * Tests the canonical JSON formatter on small inputs with exact expected text, on inputs it must
 * refuse, and on the shipped content files. The layout cases also feed each result back in, since
 * canonical text must format to itself. The shipped files are compared through an order-keeping
 * JSON type, so a lost, changed or moved member shows up as a different dump.
 */
#include "tools/content_format/content_format.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// A refusal is recorded as a failure and gives an empty string, so the calling test goes on to its
// remaining cases.
std::string formatted(const std::string& text) {
    std::string error;
    auto out = content_format::format(text, error);
    EXPECT_TRUE(out) << text << ": " << error;
    return out.value_or("");
}

struct LayoutCase {
    const char* what;
    std::string input;
    std::string canonical;
};

TEST(ContentFormat, WritesTheCanonicalLayout) {
    // With 90 characters the whole document would take 104 columns on one line, over the limit of
    // 100. The array after its key and indent takes 104 too, so both levels open up although the
    // nesting alone would allow one line.
    const std::string wide(90, 'x');
    const LayoutCase cases[] = {
        {"scalars share a line", R"({"a":[1,2,3],"b":"c"})", "{\"a\": [1, 2, 3], \"b\": \"c\"}\n"},
        {"members keep their written order", R"({"z":1,"a":2,"m":3})", "{\"z\": 1, \"a\": 2, \"m\": 3}\n"},
        {"containers of scalar containers share a line", R"({"rect":{"size":1},"tags":[2,3]})",
         "{\"rect\": {\"size\": 1}, \"tags\": [2, 3]}\n"},
        {"anything deeper opens up, level by level", R"({"a":{"b":{"c":[1]}}})",
         "{\n  \"a\": {\n    \"b\": {\"c\": [1]}\n  }\n}\n"},
        {"a wide container opens up", "{\"a\":[\"" + wide + "\",1]}",
         "{\n  \"a\": [\n    \"" + wide + "\",\n    1\n  ]\n}\n"},
        {"empty containers stay short", R"({"a":{},"b":[]})", "{\"a\": {}, \"b\": []}\n"},
        {"floats in their shortest form stay floats", R"([1.0, 0.50, 1e3, 2, -0.25e1])",
         "[1.0, 0.5, 1000.0, 2, -2.5]\n"},
        {"text keeps its UTF-8 and escapes controls", R"(["\u00e9t\u00e9", "tab\there", "\"q\""])",
         "[\"été\", \"tab\\there\", \"\\\"q\\\"\"]\n"},
        {"a bare scalar", " 7 ", "7\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatted(c.input), c.canonical) << c.what;
        EXPECT_EQ(formatted(c.canonical), c.canonical) << c.what << " (formatting again)";
    }
}

TEST(ContentFormat, RefusesWhatItCannotKeep) {
    const std::pair<const char*, const char*> cases[] = {
        {"not JSON", R"({"a": )"},
        {"text after the document", R"({"a": 1} {"b": 2})"},
        {"a repeated key", R"({"a": 1, "a": 2})"},
        {"a repeated key deep down", R"({"objects": [{"name": "x", "tag": "y", "name": "z"}]})"},
    };
    for (const auto& [what, text] : cases) {
        std::string error;
        EXPECT_FALSE(content_format::format(text, error)) << what;
        // The message matters as much as the refusal, because callers have nothing else to show
        // the user.
        EXPECT_FALSE(error.empty()) << what;
    }
    // Guards against a check that collects keys over the whole document instead of per object.
    std::string error;
    EXPECT_TRUE(content_format::format(R"([{"a": 1}, {"a": 2}])", error)) << "the same key in two objects";
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whatever layout a shipped file arrives in, the formatter writes the same text and every value, its kind
// (whole or float) and the member order survive.
TEST(ContentFormat, ShippedFilesComeBackFromAnyLayout) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(CRATER_SOURCE_DIR) / "content")) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        const Json original = Json::parse(readText(entry.path()));
        // The compact dump and the 4-space dump below differ only in whitespace, so equal results
        // show that the input's layout has no influence.
        const std::string canonical = formatted(original.dump());
        EXPECT_EQ(Json::parse(canonical).dump(), original.dump()) << entry.path();
        EXPECT_EQ(formatted(original.dump(4)), canonical) << entry.path();
    }
    // Without this an empty content folder would pass with nothing tested.
    EXPECT_GT(files, 0);
}

} // namespace
