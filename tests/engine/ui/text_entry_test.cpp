/*
 * Exercises typing into a text field: focus by tapping, editing through text and key events, the
 * character limit, the caret, and giving up the keyboard. The fixture builds a field with a
 * placeholder and a separate text element that shows the content, and records each time the UI
 * asks for text entry to be shown or hidden. Events go through whole frames, so the assertions see
 * the state after the world has stepped.
 */
#include "ui_fixture.h"

#include "engine/input/key_codes.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"

#include <set>

using namespace engine;
using engine::test::UiFixture;

namespace {

const Vec2 kField{640, 360};

struct TextEntryTest : UiFixture {
    Object& canvas = makeCanvas();
    Object& root = makeElement("NameInput", canvas, {0, 0}, {300, 60});
    Object& placeholder = makeElement("Placeholder", root, {0, 0}, {0, 0});
    Text& shown = makeElement("Text", root, {0, 0}, {0, 0}).addComponent<Text>();
    TextField* field = nullptr;
    std::vector<bool> entryShown;
    int endEdits = 0;

    TextEntryTest() {
        root.addComponent<Image>();
        placeholder.addComponent<Text>().setText("Enter your name");
        field = &root.addComponent<TextField>();
        field->setPlaceholder(placeholder.ref());
        field->onEditEnd().addListener([this] { ++endEdits; });
        // The record keeps order and repeats, so {true, false} means exactly one show followed by
        // one hide.
        ui.setTextEntryHook([this](bool show) { entryShown.push_back(show); });
        frame();
    }
    void type(const std::string& s) {
        frame([&s](InputState& in) { in.textInput(s); });
    }
    // Press and release get a frame each, so calling this repeatedly gives separate key presses.
    void key(int code) {
        frame([code](InputState& in) { in.keyDown(code); });
        frame([code](InputState& in) { in.keyUp(code); });
    }
};

TEST_F(TextEntryTest, ClickFocusesAndTypedTextAppends) {
    EXPECT_FALSE(field->isFocused());
    // Without focus, typed text is dropped and not kept for later.
    type("ignored");
    EXPECT_EQ(field->text(), "");
    tap(kField);
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(ui.focusedField(), field);
    EXPECT_EQ(entryShown, std::vector<bool>{true});
    type("Bo");
    type("b");
    EXPECT_EQ(field->text(), "Bob");
    EXPECT_EQ(shown.text(), "Bob");
    EXPECT_FALSE(placeholder.activeOwn());
    key(keys::Backspace);
    EXPECT_EQ(field->text(), "Bo");
    key(keys::Backspace);
    key(keys::Backspace);
    // Of these three presses the first two remove "o" and "B"; the last one meets an empty field
    // and must do no harm.
    key(keys::Backspace); // nothing left to delete
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder.activeOwn());
    type("Al");
    key(keys::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(endEdits, 1);
    EXPECT_EQ((std::vector<bool>{true, false}), entryShown);
    type("x");
    EXPECT_EQ(field->text(), "Al");
}

TEST_F(TextEntryTest, CharacterLimitAndMultiByteCharacters) {
    field->setMaxCharacters(4);
    tap(kField);
    type("Zoë");
    EXPECT_EQ(field->text(), "Zoë");
    type("lla");
    // The limit counts characters, not bytes: "Zoë" is three characters in four UTF-8 bytes, so
    // one "l" still fits and the rest is cut off.
    EXPECT_EQ(field->text(), "Zoël");
    key(keys::Backspace);
    // Removes the whole "ë"; deleting one byte would leave broken UTF-8 behind.
    key(keys::Backspace);
    EXPECT_EQ(field->text(), "Zo");
    // Control characters are filtered out while the "!" in the same input is kept.
    type("\r\t!");
    EXPECT_EQ(field->text(), "Zo!");
}

TEST_F(TextEntryTest, FocusedFieldShowsABlinkingCaret) {
    auto shownText = [this] {
        for (const auto& d : ui.collectDraws())
            if (d.kind == UiDraw::Kind::Text && d.box.contains(kField) && d.text != "Enter your name")
                return std::string(d.text);
        return std::string("(none)");
    };
    tap(kField);
    type("Al");
    std::set<std::string> seen;
    // 40 frames at 1/60 s cover about 0.67 seconds, long enough to see the caret both on and off.
    for (int i = 0; i < 40; ++i) {
        frame();
        seen.insert(shownText());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Al", "Al|"}));
    key(keys::Return);
    EXPECT_EQ(shownText(), "Al");
}

TEST_F(TextEntryTest, PressElsewhereEndsEditing) {
    tap(kField);
    tap({50, 50});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(endEdits, 1);
    // The tap on the field was claimed, so the one press counted is the second tap, which both
    // ends editing and reaches the world.
    EXPECT_EQ(probe.mouseDowns, 1);
}

TEST_F(TextEntryTest, DestroyedFieldGivesUpTheKeyboard) {
    tap(kField);
    root.destroy();
    frame();
    frame();
    EXPECT_EQ(ui.focusedField(), nullptr);
    // Hiding is requested once even though no edit end came from a key or a press.
    EXPECT_EQ((std::vector<bool>{true, false}), entryShown);
}

TEST_F(TextEntryTest, SetTextFromCodeRespectsTheLimit) {
    field->setMaxCharacters(3);
    field->setText("Planet");
    EXPECT_EQ(field->text(), "Pla");
    EXPECT_EQ(shown.text(), "Pla");
}

} // namespace
