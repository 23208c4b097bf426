#pragma once

#include "engine/render/font.h"
#include "engine/ui/ui_visual.h"

#include <string>

namespace engine {

// A label in the object's box. The font size is in reference units, so it follows the canvas scale.
class Text : public UiVisual {
  public:
    const std::string& text() const { return text_; }
    void setText(const std::string& text) { text_ = text; }
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    TextAlign alignment() const { return alignment_; }
    void setAlignment(TextAlign align) { alignment_ = align; }
    bool bold() const { return bold_; }
    bool wrap() const { return wrap_; }

  private:
    friend void registerUiTypes(Registry&);
    std::string text_;
    float fontSize_ = 14.0f;
    TextAlign alignment_ = TextAlign::TopLeft;
    bool bold_ = false;
    bool wrap_ = true;
};

} // namespace engine
