#pragma once

#include "engine/core/event_hook.h"
#include "engine/core/ref.h"
#include "engine/ui/pressable.h"

#include <string>
#include <string_view>

namespace engine {

class Object;
class Text;

// One line of typed text (a player's name). A click focuses it; while focused the interface system
// feeds it the frame's typed text and Backspace, and Return ends the editing. The shown text goes to
// display, or the first Text below it outside the placeholder; the placeholder object is
// shown while the text is empty.
class TextField : public Pressable {
  public:
    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    int maxCharacters() const { return maxCharacters_; } // 0: no limit
    void setMaxCharacters(int limit);
    // Shown while the text is empty.
    void setPlaceholder(Ref<Object> placeholder);
    // Where the text is shown; unset: the first Text below the field outside the placeholder.
    void setDisplay(Ref<Text> text);
    bool isFocused() const { return focused_; }
    EventHook& onChange() { return onChange_; }
    EventHook& onEditEnd() { return onEditEnd_; }

    // Focus and its end through the world's interface system (which shows the platform's text entry).
    void activateTextField();
    void deactivateTextField();

    // Appends typed UTF-8 text up to the character limit (counted in characters).
    void type(std::string_view utf8);
    // Deletes the last character.
    void backspace();

  protected:
    void onFirstFrame() override { refresh(); }
    void pointerClick() override { activateTextField(); }

  private:
    friend class UiSystem;
    friend void registerUiTypes(Registry&);
    void setFocused(bool focused) { focused_ = focused; }
    void changed();
    void refresh();
    Text* display() const;

    std::string text_;
    int maxCharacters_ = 0;
    Ref<Object> placeholder_;
    Ref<Text> display_;
    EventHook onChange_;
    EventHook onEditEnd_;
    bool focused_ = false;
};

} // namespace engine
