/*
 * Feeds one error text at a time through the log and checks, through a capture, that it arrives as
 * a single entry with control characters and malformed UTF-8 replaced.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// What reaches a sink is one printable line, whatever bytes the text had.
TEST(Log, LinesReachSinksPrintable) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        std::string shown;
    };
    // The s suffix keeps the text after the embedded NUL, and the split literal stops \x9b from
    // swallowing the digits after it. The cut-off \xe2\x82 shows as two replacement characters,
    // one per byte.
    const Case cases[] = {
        {"plain text, é ü ✓ 🌍", "plain text, é ü ✓ 🌍"},
        {"two\nlines\r", "two?lines?"},
        {"cut\0short"s, "cut?short"},
        {"\x1b[31mred\x7f\t", "?[31mred??"},
        {"c1 \xc2\x9b"
         "31m \xc2\xa0",
         "c1 ?31m \xc2\xa0"},
        {"bad \xff \xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80 \xe2\x82",
         "bad \xef\xbf\xbd \xef\xbf\xbd\xef\xbf\xbd "
         "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd "
         "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd "
         "\xef\xbf\xbd\xef\xbf\xbd"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        Log::error(c.text);
        ASSERT_EQ(log.texts().size(), 1u);
        EXPECT_EQ(log.texts().front(), c.shown) << c.text;
    }
}

} // namespace
} // namespace engine
