#include "game/escape/objective_handler.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "game/escape/escape_calls.h"

namespace crater {
namespace {

// The bytes of the character starting at i of UTF-8 text, and how many 16-bit units it takes.
struct Character {
    std::size_t bytes;
    int units;
};

Character characterAt(const std::string& text, std::size_t i) {
    auto lead = static_cast<unsigned char>(text[i]);
    std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    bytes = std::min(bytes, text.size() - i);
    return {bytes, bytes == 4 ? 2 : 1};
}

} // namespace

void ObjectiveHandler::onCreate() {
    if (Instance) return;
    Instance = object().getComponentRef<ObjectiveHandler>();
    Current = object().getComponentRef<ObjectiveWriter>();
}

std::optional<std::string> ObjectiveHandler::objectiveFor(int level) const {
    if (level < 1 || level > static_cast<int>(ObjectiveDescriptions.size())) return std::nullopt;
    return ObjectiveDescriptions[static_cast<std::size_t>(level - 1)];
}

void ObjectiveHandler::WriteText(std::string msg) {
    message = std::move(msg);
    if (auto* text = _text.get()) text->setText("");
    startSequence(TypeText());
}

// One step per 16-bit unit of the text; a character beyond them shows whole on its first unit, so the
// text never holds half a character.
engine::Sequence ObjectiveHandler::TypeText() {
    const std::string typed = message;
    for (std::size_t i = 0; i < typed.size();) {
        Character c = characterAt(typed, i);
        if (auto* text = _text.get()) text->setText(text->text() + typed.substr(i, c.bytes));
        i += c.bytes;
        for (int unit = 0; unit < c.units; ++unit) {
            co_await engine::NextFrame{};
            co_await engine::WaitSeconds{letterPause};
        }
    }
}

void ObjectiveHandler::onFrame() {
    if (check || !pointerPressed()) return;
    skip();
}

// Any press counts, also one that lands on a button of the interface.
bool ObjectiveHandler::pointerPressed() const {
    const auto& input = engine::inputOf(world());
    if (input.rawMouseDown()) return true;
    auto touches = input.rawTouches();
    return !touches.empty() && touches.front().phase == engine::TouchPhase::Began;
}

void ObjectiveHandler::skip() {
    check = true;
    const int level = selectedLevel();
    auto objective = objectiveFor(level);
    if (!objective) {
        // Typing goes on: the press has nothing to show in its place.
        engine::Log::warning("No objective for level " + std::to_string(level));
        return;
    }
    stopAllSequences();
    if (auto* text = _text.get()) text->setText(*objective);
}

} // namespace crater
