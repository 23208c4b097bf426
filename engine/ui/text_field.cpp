/*
 * Edits a UTF-8 string that is stored as bytes but limited and deleted by whole characters. Edits
 * that alter the text end in changed(), which refreshes the display and the placeholder before it
 * raises onChange, so listeners find the shown text up to date. Focus is granted by
 * UiSystem::setFocus; the field only asks for it.
 */
#include "engine/ui/text_field.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// UTF-8 bytes after a character's first have the form 10xxxxxx, so counting the other bytes counts
// characters.
bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int characterCount(std::string_view s) {
    int n = 0;
    for (char c : s)
        n += isContinuation(c) ? 0 : 1;
    return n;
}

// The byte length of the first `characters` characters.
std::size_t prefixBytes(std::string_view s, int characters) {
    std::size_t i = 0;
    for (int n = 0; i < s.size(); ++i) {
        // Stops at the first byte past the wanted characters: "aéb" with 2 gives 3, since é takes
        // two bytes.
        if (!isContinuation(s[i]) && n++ == characters) break;
    }
    return i;
}

bool isInside(const Object& o, const Object* ancestor) {
    for (const Object* p = &o; p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

} // namespace

void TextField::setText(const std::string& text) {
    std::string limited = maxCharacters_ > 0 ? text.substr(0, prefixBytes(text, maxCharacters_)) : text;
    if (limited == text_) return;
    text_ = std::move(limited);
    changed();
}

void TextField::setMaxCharacters(int limit) {
    maxCharacters_ = limit < 0 ? 0 : limit;
    // Trims the current text to the new limit; onChange is raised only if that shortened it.
    setText(text_);
}

void TextField::setPlaceholder(Ref<Object> placeholder) {
    placeholder_ = std::move(placeholder);
    refresh();
}

void TextField::setDisplay(Ref<Text> text) {
    display_ = std::move(text);
    refresh();
}

void TextField::activateTextField() {
    if (auto* ui = world().system<UiSystem>(); ui && isInteractable()) ui->setFocus(this);
}

void TextField::deactivateTextField() {
    // The focused_ test keeps this call from ending another field's editing.
    if (auto* ui = world().system<UiSystem>(); ui && focused_) ui->setFocus(nullptr);
}

void TextField::type(std::string_view utf8) {
    // Control characters (the line end of Return, tabs) do not belong in a name.
    std::string clean;
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean += c;
    if (clean.empty()) return;
    int room = maxCharacters_ > 0 ? maxCharacters_ - characterCount(text_) : characterCount(clean);
    if (room <= 0) return;
    text_ += clean.substr(0, prefixBytes(clean, room));
    changed();
}

void TextField::backspace() {
    if (text_.empty()) return;
    std::size_t end = text_.size() - 1;
    // Steps back to the last character's first byte: in "aé" end goes from 2 to 1, and the erase
    // leaves "a".
    while (end > 0 && isContinuation(text_[end]))
        --end;
    text_.erase(end);
    changed();
}

void TextField::changed() {
    refresh();
    onChange_.raise();
}

void TextField::refresh() {
    if (Text* shown = display()) shown->setText(text_);
    if (Object* ph = placeholder_.get()) ph->setActive(text_.empty());
}

Text* TextField::display() const {
    if (Text* t = display_.get()) return t;
    for (Text* t : object().findComponentsBelow<Text>(true))
        if (!isInside(t->object(), placeholder_.get())) return t;
    return nullptr;
}

} // namespace engine
