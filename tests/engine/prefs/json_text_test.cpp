/*
 * Runs the JSON helpers over tables of inputs and compares exact texts, values and error messages.
 * A parse failure shows up twice, as an empty optional and as a message in the error argument, so
 * the tests look at both. Texts made by the float writer and the string quoter are also fed back
 * through parseJson, so a change to one side that the other can't read fails here.
 */
#include "engine/prefs/json_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace engine {
namespace {

// Gives a valid document exactly depth levels deep: nested(2) is "[[]]". Thus 64 and 65 fall on
// either side of the default limit.
std::string nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

struct ParseCase {
    const char* name;
    std::string text;
    JsonLimits limits;
    const char* errorPart; // nullptr: must parse
};

TEST(ParseJson, AcceptsOrRejectsWithinLimits) {
    // The limits are inclusive. "[1,2,3]" has 7 bytes and passes a limit of 7, while one trailing
    // space makes it 8 and fails although JSON allows the space. Depth counts containers, not
    // scalars, so {"a":{"b":1}} is 2 deep.
    const ParseCase cases[] = {
        {"object", R"({"b":1,"a":[true,null,"x"]})", {}, nullptr},
        {"bare scalar", "3.5", {}, nullptr},
        {"depth at the limit", nested(64), {}, nullptr},
        {"one level too deep", nested(65), {}, "nesting exceeds depth 64"},
        {"hostile depth", std::string(100000, '['), {}, "nesting exceeds depth 64"},
        {"object depth counts", R"({"a":{"b":1}})", {1 << 20, 2}, nullptr},
        {"object too deep", R"({"a":{"b":{"c":1}}})", {1 << 20, 2}, "nesting exceeds depth 2"},
        {"size at the limit", "[1,2,3]", {7, 64}, nullptr},
        {"size over the limit", "[1,2,3] ", {7, 64}, "over the limit of 7"},
        {"empty", "", {}, "parse error"},
        {"garbage", "hello", {}, "parse error"},
        {"truncated", R"({"a":)", {}, "parse error"},
        {"trailing text", "{} x", {}, "parse error"},
        {"invalid UTF-8 in a string", "\"\xff\"", {}, "parse error"},
        {"number out of range", "1e999", {}, "number overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto doc = parseJson(c.text, c.limits, error);
        if (!c.errorPart) {
            EXPECT_TRUE(doc.has_value()) << error;
            continue;
        }
        EXPECT_FALSE(doc.has_value());
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        // The message must stay on one line, even for errors that come from the parser.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(ParseJson, KeepsMemberOrderAndValues) {
    std::string error;
    const auto doc = parseJson(R"({"z":1,"a":{"k":[2.5,"s"]},"m":false})", {}, error);
    ASSERT_TRUE(doc.has_value()) << error;
    std::string keys;
    for (const auto& [key, value] : doc->items())
        keys += key;
    // Document order is kept; a parser that sorted its keys would give "amz".
    EXPECT_EQ(keys, "zam");
    EXPECT_EQ((*doc)["a"]["k"][0].get<double>(), 2.5);
    EXPECT_EQ((*doc)["a"]["k"][1].get<std::string>(), "s");
    EXPECT_EQ(doc->dump(), R"({"z":1,"a":{"k":[2.5,"s"]},"m":false})");
}

TEST(ParseJson, BuildsNestedDocumentsExactly) {
    // The last case is 2^64-1, the largest unsigned 64-bit value. Stored as a double it would be
    // rounded and dumped with an exponent, so it shows that large integers stay integers.
    const struct {
        const char* text;
        const char* dumped;
    } cases[] = {
        {R"([{"a":[1,{"b":[]}]},[[-2,3.5]],"s",null,true])",
         R"([{"a":[1,{"b":[]}]},[[-2,3.5]],"s",null,true])"},
        {R"({"k":1,"j":2,"k":3})", R"({"k":3,"j":2})"}, // a repeated key keeps its place, the last value wins
        {R"({"o":{"x":1,"x":{"y":[2]}}})", R"({"o":{"x":{"y":[2]}}})"},
        {R"( { } )", "{}"},
        {"18446744073709551615", "18446744073709551615"},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto doc = parseJson(c.text, {}, error);
        ASSERT_TRUE(doc.has_value()) << c.text << ": " << error;
        EXPECT_EQ(doc->dump(), c.dumped);
    }
}

TEST(FormatFloatShortest, WritesTheShortestJsonNumber) {
    const float maxFloat = std::numeric_limits<float>::max();
    const float inf = std::numeric_limits<float>::infinity();
    // Whole numbers keep ".0" so that they read back as floats. The exponent form wins where it is
    // shorter: "1e-04" has 5 characters, "0.0001" has 6. 1.5e-45f rounds to the smallest positive
    // float, for which "1e-45" is enough. JSON has no infinity or NaN, so these become the largest
    // finite float and zero.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1.0f, "1.0"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {0.25f, "0.25"},
        {0.1f, "0.1"},
        {1.1f, "1.1"},
        {-2.5f, "-2.5"},
        {1.0f / 3.0f, "0.33333334"},
        {100.0f, "100.0"},
        {123456.0f, "123456.0"},
        {16777216.0f, "16777216.0"},
        {1e10f, "1e+10"},
        {1e-7f, "1e-07"},
        {0.0001f, "1e-04"},
        {1.5e-45f, "1e-45"},
        {maxFloat, "3.4028235e+38"},
        {inf, "3.4028235e+38"},
        {-inf, "-3.4028235e+38"},
        {std::numeric_limits<float>::quiet_NaN(), "0.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFloatShortest(c.value), c.text) << c.value;
}

// Every text must be a JSON number that reads back to the very same float.
TEST(FormatFloatShortest, ReadsBackExactlyAsJson) {
    // Bit patterns below 0x7f800000 are the non-negative finite floats. The step visits about
    // 6,200 of them, from denormals to the largest exponents, and being odd it also varies the low
    // mantissa bits.
    for (std::uint32_t bits = 0; bits < 0x7f800000u; bits += 0x00054321u) {
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        for (const float v : {value, -value}) {
            const std::string text = formatFloatShortest(v);
            std::string error;
            const auto doc = parseJson(text, {}, error);
            // A text such as "1" would parse as an integer and fail here.
            ASSERT_TRUE(doc && doc->is_number_float()) << text << ": " << error;
            ASSERT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
            // The parser yields a double, so narrowing it must land on the same float as strtof's
            // direct conversion.
            ASSERT_EQ(static_cast<float>(doc->get<double>()), v) << text;
        }
    }
}

TEST(JsonQuote, EscapesOpaqueText) {
    const struct {
        std::string text;
        const char* quoted;
    } cases[] = {
        {"", R"("")"},
        {"plain", R"("plain")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"a/b", R"("a/b")"},
        {"line\nbreak\ttab\r", R"("line\nbreak\ttab\r")"},
        {"\x01\x1f", R"("\u0001\u001f")"},
        {std::string("a\0b", 3), R"("a\u0000b")"},
        {"caf\xc3\xa9 \xe2\x82\xac", "\"caf\xc3\xa9 \xe2\x82\xac\""},
        {"bad\xff", "\"bad\xef\xbf\xbd\""},
        {"\xc3", "\"\xef\xbf\xbd\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jsonQuote(c.text), c.quoted);
}

TEST(JsonQuote, ValidTextReadsBackUnchanged) {
    // The lengths are explicit because a plain literal would end at the NUL. The text is valid
    // UTF-8, so nothing is replaced and equality can be exact.
    const std::string text = std::string("q\"\\\n\x7f", 5) + std::string(1, '\0') + "\xf0\x9f\x8c\x8d";
    std::string error;
    const auto doc = parseJson(jsonQuote(text), {}, error);
    ASSERT_TRUE(doc.has_value()) << error;
    EXPECT_EQ(doc->get<std::string>(), text);
}

TEST(IsValidUtf8, TellsWhatJsonCanCarry) {
    EXPECT_TRUE(isValidUtf8(""));
    EXPECT_TRUE(isValidUtf8(std::string("a\0b", 3)));
    EXPECT_TRUE(isValidUtf8("\xe2\x82\xac"));
    EXPECT_FALSE(isValidUtf8("\xff"));
    // The first two bytes of a three-byte sequence, cut off before the last.
    EXPECT_FALSE(isValidUtf8("\xe2\x82"));
    EXPECT_FALSE(isValidUtf8("\xc0\xaf")); // overlong '/'
}

} // namespace
} // namespace engine
