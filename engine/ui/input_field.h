#pragma once

#include "engine/core/event_hook.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

#include <string>
#include <string_view>

namespace engine {

class Object;
class Text;

// One line of typed text (a player's name). A click focuses it; while focused the interface system
// feeds it the frame's typed text and Backspace, and Return ends the editing. The shown text goes to
// textComponent, or the first Text below it outside the placeholder; the placeholder object is
// shown while the text is empty.
class InputField : public Selectable {
  public:
    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    int characterLimit() const { return characterLimit_; } // 0: no limit
    void setCharacterLimit(int limit);
    // Shown while the text is empty.
    void setPlaceholder(Ref<Object> placeholder);
    // Where the text is shown; unset: the first Text below the field outside the placeholder.
    void setTextComponent(Ref<Text> text);
    bool isFocused() const { return focused_; }
    EventHook& onValueChanged() { return onValueChanged_; }
    EventHook& onEndEdit() { return onEndEdit_; }

    // Focus and its end through the world's interface system (which shows the platform's text entry).
    void activateInputField();
    void deactivateInputField();

    // Appends typed UTF-8 text up to the character limit (counted in characters).
    void type(std::string_view utf8);
    // Deletes the last character.
    void backspace();

  protected:
    void onStart() override { refresh(); }
    void pointerClick() override { activateInputField(); }

  private:
    friend class UiSystem;
    friend void registerUiTypes(Registry&);
    void setFocused(bool focused) { focused_ = focused; }
    void changed();
    void refresh();
    Text* display() const;

    std::string text_;
    int characterLimit_ = 0;
    Ref<Object> placeholder_;
    Ref<Text> textComponent_;
    EventHook onValueChanged_;
    EventHook onEndEdit_;
    bool focused_ = false;
};

} // namespace engine
