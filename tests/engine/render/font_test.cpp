/*
 * Tests font loading, measuring, wrapping and layout, plus the UTF-8 decoder that turns bytes into
 * code points. One real font is loaded for the whole suite and shared read-only through font(),
 * since the tests only query it. Layout results are judged by the bounds of their glyph quads, in
 * coordinates where y grows upwards. The loading and decoding tests don't need the shared font and
 * stand outside the fixture.
 */
#include "engine/render/font.h"

#include <cstdio>

#include <gtest/gtest.h>

namespace engine {
namespace {

class FontTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        // The static pointer takes ownership from the unique_ptr that load returns, and
        // TearDownTestSuite deletes it once after the last test of the suite.
        font_ = Font::load(Font::kRegularPath, error).release();
        ASSERT_NE(font_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }
    static const Font& font() { return *font_; }

    struct Bounds {
        // Starts inside out, so the first quad replaces both corners. An empty list of quads
        // leaves it that way.
        glm::vec2 min{1e9f}, max{-1e9f};
    };
    static Bounds boundsOf(const std::vector<GlyphQuad>& quads) {
        Bounds b;
        for (const GlyphQuad& q : quads) {
            b.min = glm::min(b.min, q.min);
            b.max = glm::max(b.max, q.max);
        }
        return b;
    }

  private:
    static inline Font* font_ = nullptr;
};

TEST_F(FontTest, MeasuresWidthsThatGrowWithTextAndSize) {
    EXPECT_EQ(font().measure("", 20), 0.0f);
    EXPECT_GT(font().measure("WWWW", 20), font().measure("iiii", 20) * 2.0f);
    EXPECT_NEAR(font().measure("Crater", 40), font().measure("Crater", 20) * 2.0f, 1.0f);
    EXPECT_GT(font().measure("a b", 20), font().measure("ab", 20));
    // Text with line breaks is as wide as its widest line, not the sum of its lines.
    EXPECT_FLOAT_EQ(font().measure("short\na much longer line", 20),
                    font().measure("a much longer line", 20));
    EXPECT_NEAR(font().lineHeight(30), font().lineHeight(15) * 2.0f, 0.01f);
    EXPECT_GT(font().lineHeight(20), 20.0f * 0.9f);
}

TEST_F(FontTest, WrapsAtWordsWithinTheWidth) {
    const std::string text = "Destroy the planet before the timer runs out";
    // Just enough room for the first three words: the extra unit absorbs rounding but can't fit
    // another word, so the first break is known.
    const float width = font().measure("Destroy the planet", 20) + 1.0f;
    const std::vector<std::string> lines = font().wrap(text, 20, width);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "Destroy the planet");
    for (const std::string& line : lines)
        EXPECT_LE(font().measure(line, 20), width);
    // A width of 0 turns wrapping off, so only line breaks in the text split it.
    EXPECT_EQ(font().wrap(text, 20, 0).size(), 1u);
    const std::vector<std::string> broken = font().wrap("Supercalifragilistic", 20, 40);
    EXPECT_GT(broken.size(), 2u) << "a word longer than the box breaks between letters";
    // The blank line must survive as an empty string, or the text after it would move up.
    EXPECT_EQ(font().wrap("one\n\ntwo", 20, 0), (std::vector<std::string>{"one", "", "two"}));
}

TEST_F(FontTest, LayoutAlignsInsideTheBox) {
    const glm::vec2 origin(100, 50), box(300, 120);
    // With y growing upwards the top edge is 50 + 120 = 170, so TopLeft text must have its highest
    // point between 160 and 170.
    const float top = origin.y + box.y;
    const Bounds centre = boundsOf(font().layout("Level 1", origin, 24, TextAlign::Center, box));
    EXPECT_NEAR((centre.min.x + centre.max.x) * 0.5f, origin.x + box.x * 0.5f, 3.0f);
    EXPECT_NEAR((centre.min.y + centre.max.y) * 0.5f, origin.y + box.y * 0.5f, 6.0f);

    const Bounds topLeft = boundsOf(font().layout("Level 1", origin, 24, TextAlign::TopLeft, box));
    EXPECT_NEAR(topLeft.min.x, origin.x, 4.0f);
    EXPECT_LE(topLeft.max.y, top);
    EXPECT_GT(topLeft.max.y, top - 10.0f);

    const Bounds bottomRight = boundsOf(font().layout("Level 1", origin, 24, TextAlign::BottomRight, box));
    EXPECT_NEAR(bottomRight.max.x, origin.x + box.x, 4.0f);
    EXPECT_GE(bottomRight.min.y, origin.y - 1.0f);
    EXPECT_LT(bottomRight.min.y, origin.y + 12.0f);

    // Without a box the alignment is relative to the origin itself, so the text's middle falls
    // near x = 100.
    const Bounds point = boundsOf(font().layout("Level 1", origin, 24, TextAlign::Center, {0, 0}));
    EXPECT_NEAR((point.min.x + point.max.x) * 0.5f, origin.x, 3.0f) << "an empty box centres on the point";
}

TEST_F(FontTest, LaterLinesGoDownTheScreen) {
    const auto quads = font().layout("A\nB", {0, 0}, 20, TextAlign::TopLeft, {0, 0});
    ASSERT_EQ(quads.size(), 2u);
    // Both letters stand on their baselines, so their bottoms differ by one line height. The first
    // line has the larger y.
    EXPECT_NEAR(quads[0].min.y - quads[1].min.y, font().lineHeight(20), 1.0f);
    EXPECT_GT(quads[0].uvMax.y, quads[0].uvMin.y);
}

TEST_F(FontTest, DrawsLatin1AndReplacesTheRest) {
    const auto accent = font().layout("é", {0, 0}, 20, TextAlign::BottomLeft, {0, 0});
    const auto plain = font().layout("e", {0, 0}, 20, TextAlign::BottomLeft, {0, 0});
    const auto unknown =
        font().layout("\xE4\xB8\x96", {0, 0}, 20, TextAlign::BottomLeft, {0, 0}); // a CJK sign
    const auto replacement = font().layout("\xEF\xBF\xBD", {0, 0}, 20, TextAlign::BottomLeft, {0, 0});
    ASSERT_EQ(accent.size(), 1u);
    EXPECT_GT(accent[0].max.y, plain[0].max.y) << "the accent rises above the letter";
    ASSERT_EQ(unknown.size(), 1u);
    // The same atlas corner means that the same glyph was drawn: a character the font has no
    // picture for falls back to U+FFFD.
    EXPECT_EQ(unknown[0].uvMin, replacement[0].uvMin);
    EXPECT_EQ(font().layout("   ", {0, 0}, 20, TextAlign::BottomLeft, {0, 0}).size(), 0u);
}

TEST_F(FontTest, AtlasHoldsCoverageInAlpha) {
    const ImageData& atlas = font().atlas();
    ASSERT_TRUE(atlas.valid());
    int covered = 0;
    // Pixels are four bytes with alpha last, so starting at 3 and stepping by 4 reads alpha alone.
    for (std::size_t i = 3; i < atlas.rgba.size(); i += 4)
        covered += atlas.rgba[i] > 128;
    EXPECT_GT(covered, 10000);
}

TEST(FontLoad, MissingOrBrokenFilesAreReported) {
    std::string error;
    EXPECT_EQ(Font::load("/no/such/font.ttf", error), nullptr);
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
    // Emptied so that the last check can only pass on a message from the second load.
    error.clear();
    const std::string junk = std::string(CRATER_BINARY_DIR) + "/render_font_test_junk.ttf";
    std::FILE* file = std::fopen(junk.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("not a font at all", file);
    std::fclose(file);
    EXPECT_EQ(Font::load(junk, error), nullptr);
    std::remove(junk.c_str());
    EXPECT_FALSE(error.empty());
}

TEST(DecodeUtf8, DecodesAndReplacesMalformedBytes) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    // A malformed sequence costs only its bad bytes. In E2 28 A1 the lead byte wants a
    // continuation but meets 28, an ordinary '(': the lead becomes U+FFFD, the '(' is kept, and
    // the stray A1 becomes a second U+FFFD. A valid pair such as C3 A9 gives 3 * 64 + 41 = 233,
    // which is U+00E9.
    const Case cases[] = {
        {"abc", U"abc"},
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x9A\x80", U"\U0001F680"},
        {"\xC3", U"\uFFFD"},
        {"\x80x", U"\uFFFDx"},
        {"\xE2\x28\xA1", U"\uFFFD(\uFFFD"},
        {"\xFFz", U"\uFFFDz"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeUtf8(c.in), c.out) << c.in;
}

} // namespace
} // namespace engine
