/*
 * Turns a TrueType file into one texture atlas, then measures, wraps and places text from the
 * metrics kept with it. load() reads the file, tables the kerning and bakes the glyphs; after that
 * the Impl is only read. Text to be measured, wrapped or laid out goes through lines(), which
 * decodes the UTF-8, splits it at newlines and wraps each paragraph into a buffer shared by the
 * calls of one thread. measure() and layout() both use width(), so a line takes the same room in
 * both.
 */
#include "engine/render/font.h"

#include <fstream>
#include <iterator>
#include <unordered_map>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace engine {

namespace {

constexpr float kBakeSize = 56.0f;
// Text drawn well above the bake size (titles) uses a second bake of the printable ASCII glyphs at
// this size, so large letters are rasterised near the size they are shown instead of stretched.
constexpr float kLargeBakeSize = 128.0f;
// 56 * 1.25 = 70, so text of 70 pixels and up takes the large glyphs.
constexpr float kLargeFrom = kBakeSize * 1.25f;
constexpr int kLargeCount = 127 - 32;
constexpr int kAtlasSize = 2048;
constexpr char32_t kReplacement = 0xFFFD;
constexpr int kFirstLatin = 32;
constexpr int kLatinCount = 256 - kFirstLatin;
constexpr char32_t kExtraCodepoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026,
                                         0x20AC, 0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2665, 0x25B6};

// The number of bytes that follow a lead byte; -1 for a byte that cannot lead, such as a stray
// continuation byte (0x80 to 0xBF).
int continuationCount(unsigned char lead) {
    if (lead >= 0xF8) return -1;
    if (lead >= 0xF0) return 3;
    if (lead >= 0xE0) return 2;
    if (lead >= 0xC0) return 1;
    return -1;
}

bool readFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !bytes.empty();
}

struct AlignFactors {
    float x; // 0 left, 0.5 centre, 1 right
    float y; // 0 bottom, 0.5 middle, 1 top
};

AlignFactors factorsOf(TextAlign align) {
    const int index = static_cast<int>(align);
    // Relies on the enum listing three columns per row, top row first: Right is 5, so 5 % 3 = 2
    // gives x = 1 and 5 / 3 = 1 gives y = 0.5.
    const float row = 1.0f - static_cast<float>(index / 3) * 0.5f;
    return {static_cast<float>(index % 3) * 0.5f, row};
}

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// The lines of a text after wrapping: every line's letters one after another, each line a span of them.
// One is kept per thread and reused, so laying out a frame's texts allocates nothing once warm.
struct TextLines {
    std::u32string text; // the whole text, decoded
    std::u32string chars;
    // Offsets rather than views, because chars may move in memory as it grows.
    std::vector<std::pair<std::size_t, std::size_t>> spans; // start in chars, length

    std::size_t size() const { return spans.size(); }
    std::u32string_view line(std::size_t i) const {
        return std::u32string_view(chars).substr(spans[i].first, spans[i].second);
    }
};

TextLines& reusedLines() {
    thread_local TextLines lines;
    return lines;
}

void decodeUtf8Into(std::string_view utf8, std::u32string& out) {
    out.clear();
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        const int extra = continuationCount(lead);
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. For 0xE2 0x82 0xAC extra is 2 and the
        // mask 0x0F, so code goes 0x2, 0x82, 0x20AC.
        char32_t code = lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            ok = ok && (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(ok ? code : kReplacement);
        // After a bad sequence only the lead byte is skipped, so a good letter behind it is not
        // lost: 0xC3 0x41 gives U+FFFD and then A.
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
}

} // namespace

std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string out;
    decodeUtf8Into(utf8, out);
    return out;
}

struct Font::Impl {
    std::vector<unsigned char> ttf;
    // Points into ttf, so those bytes must stay unchanged for as long as this is used.
    stbtt_fontinfo info{};
    std::vector<stbtt_packedchar> packed;
    std::vector<stbtt_packedchar> packedLarge; // the first kLargeCount glyphs of packed, bigger
    std::unordered_map<char32_t, int> glyphIndex;
    ImageData atlas;
    float ascent = 0, descent = 0, lineGap = 0; // in font units
    std::vector<float> kerning; // font units for pairs of Latin-1 letters; the kerning lookup is slow

    void buildKerning();
    float kern(char32_t c, char32_t next) const;

    bool bake(std::string& error);
    int glyphOf(char32_t c) const;
    float scale(float pixelSize) const { return stbtt_ScaleForPixelHeight(&info, pixelSize); }
    float advance(char32_t c, char32_t next, float pixelSize) const;
    float width(std::u32string_view line, float pixelSize) const;
    const TextLines& lines(std::string_view utf8, float pixelSize, float wrapWidth) const;
    void wrapParagraph(std::u32string_view paragraph, float pixelSize, float wrapWidth, TextLines& out) const;
};

bool Font::Impl::bake(std::string& error) {
    // The order fixes each glyph's index. The 95 printable ASCII codes come first so that the
    // large bake can use the same list cut at kLargeCount, and an index below 95 means the same
    // letter in both tables.
    std::vector<int> codepoints;
    for (int c = 32; c < 127; ++c)
        codepoints.push_back(c);
    for (int c = 160; c < 256; ++c)
        codepoints.push_back(c);
    for (const char32_t c : kExtraCodepoints)
        codepoints.push_back(static_cast<int>(c));
    codepoints.push_back(static_cast<int>(kReplacement));
    packed.resize(codepoints.size());
    std::vector<unsigned char> coverage(static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
    stbtt_pack_context context;
    if (!stbtt_PackBegin(&context, coverage.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) {
        error = "font atlas could not be started";
        return false;
    }
    packedLarge.resize(kLargeCount);
    stbtt_pack_range ranges[2]{};
    ranges[0].font_size = kBakeSize;
    ranges[0].array_of_unicode_codepoints = codepoints.data();
    ranges[0].num_chars = static_cast<int>(codepoints.size());
    ranges[0].chardata_for_range = packed.data();
    ranges[1].font_size = kLargeBakeSize;
    ranges[1].array_of_unicode_codepoints = codepoints.data();
    ranges[1].num_chars = kLargeCount;
    ranges[1].chardata_for_range = packedLarge.data();
    const int packedOk = stbtt_PackFontRanges(&context, ttf.data(), 0, ranges, 2);
    stbtt_PackEnd(&context);
    if (!packedOk) {
        error = "font atlas is too small for its glyphs";
        return false;
    }
    for (std::size_t i = 0; i < codepoints.size(); ++i)
        glyphIndex[static_cast<char32_t>(codepoints[i])] = static_cast<int>(i);
    // White everywhere with the glyph coverage in alpha, so a filtered edge fades out without
    // picking up a dark fringe.
    atlas = ImageData::filled(kAtlasSize, kAtlasSize, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    for (std::size_t i = 0; i < coverage.size(); ++i)
        atlas.rgba[i * 4 + 3] = coverage[i];
    return true;
}

int Font::Impl::glyphOf(char32_t c) const {
    auto found = glyphIndex.find(c);
    if (found == glyphIndex.end()) found = glyphIndex.find(kReplacement);
    return found->second;
}

void Font::Impl::buildKerning() {
    // 224 by 224 pairs, with the left letter choosing the row: A (65) then V (86) is at 33 * 224 +
    // 54 = 7446. kern() must index it the same way.
    kerning.assign(kLatinCount * kLatinCount, 0.0f);
    for (int a = 0; a < kLatinCount; ++a)
        for (int b = 0; b < kLatinCount; ++b)
            kerning[static_cast<std::size_t>(a * kLatinCount + b)] =
                static_cast<float>(stbtt_GetCodepointKernAdvance(&info, a + kFirstLatin, b + kFirstLatin));
}

float Font::Impl::kern(char32_t c, char32_t next) const {
    const auto a = static_cast<int>(c) - kFirstLatin;
    const auto b = static_cast<int>(next) - kFirstLatin;
    if (a >= 0 && b >= 0 && a < kLatinCount && b < kLatinCount)
        return kerning[static_cast<std::size_t>(a * kLatinCount + b)];
    return static_cast<float>(
        stbtt_GetCodepointKernAdvance(&info, static_cast<int>(c), static_cast<int>(next)));
}

float Font::Impl::advance(char32_t c, char32_t next, float pixelSize) const {
    // Taken from the small bake even when the large glyphs are drawn, so widths scale evenly
    // across sizes. xadvance is in bake pixels: 28 at size 56 becomes 7 at size 14.
    const float fromAtlas = packed[static_cast<std::size_t>(glyphOf(c))].xadvance * pixelSize / kBakeSize;
    // 0 stands for the end of the line, where there is no pair to kern.
    if (next == 0) return fromAtlas;
    return fromAtlas + kern(c, next) * scale(pixelSize);
}

float Font::Impl::width(std::u32string_view line, float pixelSize) const {
    float total = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i)
        total += advance(line[i], i + 1 < line.size() ? line[i + 1] : 0, pixelSize);
    return total;
}

// Words join with one space; a line that would grow past the width starts a new one, and a word wider
// than the width breaks between letters. The line being filled is the tail of out.chars from start.
void Font::Impl::wrapParagraph(std::u32string_view paragraph, float pixelSize, float wrapWidth,
                               TextLines& out) const {
    std::u32string& chars = out.chars;
    std::size_t start = chars.size();
    auto filling = [&] { return std::u32string_view(chars).substr(start); };
    std::size_t i = 0;
    while (i < paragraph.size()) {
        std::size_t end = i;
        while (end < paragraph.size() && !isSpace(paragraph[end]))
            ++end;
        // An empty word comes only from leading spaces. It adds nothing, so first stays true for
        // the next word and the line does not begin with a space.
        const bool first = chars.size() == start;
        const std::size_t joint = chars.size();
        if (!first) chars.push_back(U' ');
        chars.append(paragraph.substr(i, end - i));
        if (wrapWidth > 0.0f && !first && width(filling(), pixelSize) > wrapWidth) {
            // With "ab cd" too wide, joint is 2: the span (0, 2) keeps "ab", the erase turns chars
            // into "abcd" and the next line starts at 2. The space ends up in no line.
            out.spans.emplace_back(start, joint - start);
            chars.erase(joint, 1); // the word starts the next line without its space
            start = joint;
        }
        // A single letter wider than the width keeps a line to itself; without the size test fit
        // would be 0 and the loop would never end.
        while (wrapWidth > 0.0f && filling().size() > 1 && width(filling(), pixelSize) > wrapWidth) {
            const std::u32string_view line = filling();
            std::size_t fit = line.size() - 1;
            while (fit > 1 && width(line.substr(0, fit), pixelSize) > wrapWidth)
                --fit;
            out.spans.emplace_back(start, fit);
            start += fit;
        }
        i = end;
        while (i < paragraph.size() && isSpace(paragraph[i]))
            ++i;
    }
    // Runs for an empty paragraph too, so a blank line in the text keeps its height.
    out.spans.emplace_back(start, chars.size() - start);
}

// The lines stay valid until the next call on this thread.
const TextLines& Font::Impl::lines(std::string_view utf8, float pixelSize, float wrapWidth) const {
    TextLines& out = reusedLines();
    decodeUtf8Into(utf8, out.text);
    out.chars.clear();
    out.spans.clear();
    const std::u32string_view text = out.text;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(U'\n', start);
        wrapParagraph(text.substr(start, end - start), pixelSize, wrapWidth, out);
        if (end == std::u32string::npos) break;
        start = end + 1;
    }
    return out;
}

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because the unique_ptr can destroy Impl only where that type is complete.
Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::string& ttfPath, std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (!readFile(ttfPath, impl->ttf)) {
        error = "cannot read font " + ttfPath;
        return nullptr;
    }
    const int offset = stbtt_GetFontOffsetForIndex(impl->ttf.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->ttf.data(), offset)) {
        error = "not a TrueType font: " + ttfPath;
        return nullptr;
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &lineGap);
    impl->ascent = static_cast<float>(ascent);
    impl->descent = static_cast<float>(descent);
    impl->lineGap = static_cast<float>(lineGap);
    impl->buildKerning();
    if (!impl->bake(error)) {
        error += " (" + ttfPath + ")";
        return nullptr;
    }
    return std::unique_ptr<Font>(new Font(std::move(impl)));
}

float Font::measure(std::string_view utf8, float pixelSize) const {
    float widest = 0.0f;
    // Width 0 turns wrapping off, but runs of spaces still shrink to one and spaces at the ends of
    // a line are dropped, just as in layout().
    const TextLines& lines = impl_->lines(utf8, pixelSize, 0.0f);
    for (std::size_t i = 0; i < lines.size(); ++i)
        widest = std::max(widest, impl_->width(lines.line(i), pixelSize));
    return widest;
}

float Font::lineHeight(float pixelSize) const {
    // descent is negative for a font that reaches below the baseline, so subtracting it adds that
    // depth. The scale makes ascent - descent equal pixelSize, and the gap comes on top.
    return (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->scale(pixelSize);
}

std::vector<std::string> Font::wrap(std::string_view utf8, float pixelSize, float wrapWidth) const {
    std::vector<std::string> out;
    const TextLines& lines = impl_->lines(utf8, pixelSize, wrapWidth);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string encoded;
        // The reverse of decodeUtf8Into: U+00E9 becomes 0xC3 0xA9. Bytes that were malformed come
        // back as an encoded U+FFFD, not as they were.
        for (const char32_t c : lines.line(i)) {
            if (c < 0x80)
                encoded.push_back(static_cast<char>(c));
            else if (c < 0x800)
                encoded += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
            else if (c < 0x10000)
                encoded += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                            static_cast<char>(0x80 | (c & 0x3F))};
            else
                encoded +=
                    {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                     static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        }
        out.push_back(encoded);
    }
    return out;
}

std::vector<GlyphQuad> Font::layout(std::string_view utf8, glm::vec2 origin, float pixelSize, TextAlign align,
                                    glm::vec2 boxSize) const {
    std::vector<GlyphQuad> quads;
    layout(utf8, origin, pixelSize, align, boxSize, quads);
    return quads;
}

void Font::layout(std::string_view utf8, glm::vec2 origin, float pixelSize, TextAlign align,
                  glm::vec2 boxSize, std::vector<GlyphQuad>& quads) const {
    const TextLines& lines = impl_->lines(utf8, pixelSize, boxSize.x);
    const AlignFactors factors = factorsOf(align);
    const float scale = impl_->scale(pixelSize);
    const float step = lineHeight(pixelSize);
    // The last line has no line below it, so its gap is left out.
    const float blockHeight = step * static_cast<float>(lines.size()) - impl_->lineGap * scale;
    // In a box 100 high, a centred block of 40 gets its top at 50 + 20 = 70, which leaves 30 free
    // above and below.
    const float top = origin.y + boxSize.y * factors.y + blockHeight * (1.0f - factors.y);
    const bool large = pixelSize >= kLargeFrom;
    float baseline = top - impl_->ascent * scale;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::u32string_view line = lines.line(l);
        // With a box width of 0 a centred line starts half its own width left of the origin.
        float pen = origin.x + (boxSize.x - impl_->width(line, pixelSize)) * factors.x;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto index = static_cast<std::size_t>(impl_->glyphOf(line[i]));
            // Letters outside printable ASCII, such as accented ones, use the small bake at any
            // size.
            const bool fromLarge = large && index < impl_->packedLarge.size();
            const stbtt_packedchar& g = fromLarge ? impl_->packedLarge[index] : impl_->packed[index];
            const float toAtlas = pixelSize / (fromLarge ? kLargeBakeSize : kBakeSize);
            // A glyph with no pixels, such as a space, gets no quad but still moves the pen.
            if (g.x1 > g.x0) {
                GlyphQuad q;
                // Glyph offsets count downwards from the baseline while screen y grows upwards, so
                // they are subtracted and yoff2, the lower edge, gives the minimum. The atlas rows
                // also run downwards, which is why v is flipped below.
                q.min = {pen + g.xoff * toAtlas, baseline - g.yoff2 * toAtlas};
                q.max = {pen + g.xoff2 * toAtlas, baseline - g.yoff * toAtlas};
                q.uvMin = {static_cast<float>(g.x0) / kAtlasSize,
                           1.0f - static_cast<float>(g.y1) / kAtlasSize};
                q.uvMax = {static_cast<float>(g.x1) / kAtlasSize,
                           1.0f - static_cast<float>(g.y0) / kAtlasSize};
                quads.push_back(q);
            }
            pen += impl_->advance(line[i], i + 1 < line.size() ? line[i + 1] : 0, pixelSize);
        }
        baseline -= step;
    }
}

const ImageData& Font::atlas() const {
    return impl_->atlas;
}

} // namespace engine
