#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/image_data.h"

namespace engine {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// One glyph placed on screen: pixels from the bottom-left corner, texture v growing upwards.
struct GlyphQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
};

// A TrueType face baked once into an atlas (Latin-1 and common punctuation) and scaled to any pixel size.
// Measuring and layout need no graphics context; the renderer uploads atlas() as a texture.
class Font {
  public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    static std::unique_ptr<Font> load(const std::string& ttfPath, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Width of the widest line (lines split at '\n').
    float measure(std::string_view utf8, float pixelSize) const;
    float lineHeight(float pixelSize) const;
    // Lines after word wrapping to wrapWidth (no wrapping when wrapWidth <= 0).
    std::vector<std::string> wrap(std::string_view utf8, float pixelSize, float wrapWidth) const;
    // Places the text in the box whose bottom-left corner is origin; an empty box aligns around origin.
    std::vector<GlyphQuad> layout(std::string_view utf8, glm::vec2 origin, float pixelSize, TextAlign align,
                                  glm::vec2 boxSize) const;
    // The same, added to the end of quads: a reused vector keeps a frame's texts free of allocations.
    void layout(std::string_view utf8, glm::vec2 origin, float pixelSize, TextAlign align, glm::vec2 boxSize,
                std::vector<GlyphQuad>& quads) const;
    const ImageData& atlas() const;

  private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);

} // namespace engine
