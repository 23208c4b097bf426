/*
 * Turns the text of a run script into a list of commands, or into an error at the first line that
 * does not fit. loadScriptFile reads the file and hands its text to parseScript, which splits each
 * line into words, finds the kind of command from the first word with verb and lets fill check and
 * store the others. Key names become key codes here, while object names stay text until the
 * command is played. One bad line discards the whole list, so a caller never gets part of a
 * script.
 */
#include "app/script.h"

#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/input/key_codes.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace crater {
namespace {

// Finite numbers only: "inf" or "nan" would make a wait or a point meaningless.
bool number(const std::string& s, double& out) {
    // from_chars stops at the first character it cannot use, so the end check is what turns down
    // "1.5s". It takes no leading plus sign, and an empty word fails too.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// Whole numbers only: "2.0" stops at the point and fails the end check, and a value too large for
// an int comes back as an error in ec.
bool whole(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Joins words[from] up to but not including words[to] with single spaces, so a run of spaces
// inside a name in the script shrinks to one. An empty range gives an empty string.
std::string joined(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i)
        out += (i > from ? " " : "") + words[i];
    return out;
}

// Fills the command from the words after the verb; false when they do not fit the verb.
bool fill(ScriptCommand& c, const std::vector<std::string>& w) {
    using K = ScriptCommand::Kind;
    double a = 0, b = 0;
    // The count includes the verb: "press 10 20" has n = 3, with its numbers in w[1] and w[2].
    std::size_t n = w.size();
    switch (c.kind) {
    case K::Wait:
        return n == 2 && number(w[1], c.seconds) && c.seconds >= 0;
    case K::Tap:
    case K::TapIf:
        c.name = joined(w, 1, n);
        return n >= 2;
    case K::Hold:
        // The last word is the time and everything between it and the verb is the name: "hold Main
        // Menu 2" gives the name "Main Menu" and 2 seconds. With the verb alone the range is 1 to
        // 0, which joins nothing, and the n >= 3 test then refuses the line before w[n - 1] is
        // read as a time.
        c.name = joined(w, 1, n - 1);
        return n >= 3 && number(w[n - 1], c.seconds) && c.seconds >= 0;
    case K::Press:
    case K::Move:
        if (n != 3 || !number(w[1], a) || !number(w[2], b)) return false;
        c.x = static_cast<float>(a);
        c.y = static_cast<float>(b);
        return true;
    case K::Release:
    case K::Quit:
        return n == 1;
    case K::TouchBegin:
    case K::TouchMove:
        if (n != 4 || !whole(w[1], c.id) || !number(w[2], a) || !number(w[3], b)) return false;
        c.x = static_cast<float>(a);
        c.y = static_cast<float>(b);
        return true;
    case K::TouchEnd:
        return n == 2 && whole(w[1], c.id);
    case K::Wheel:
        if (n != 2 || !number(w[1], a)) return false;
        c.delta = static_cast<float>(a);
        return true;
    case K::Screenshot:
        c.name = joined(w, 1, n);
        return n >= 2;
    case K::KeyDown:
    case K::KeyUp:
        // The count is tested before w[1] is touched, as a bare "key-down" has no such word.
        c.name = n == 2 ? w[1] : "";
        return n == 2;
    }
    return false;
}

std::optional<ScriptCommand::Kind> verb(const std::string& word) {
    using K = ScriptCommand::Kind;
    // Words must match exactly, case included. A new kind needs a row here, a case in fill,
    // without which its lines are refused as unreadable, and a case in ScriptPlayer::run.
    static const std::pair<const char*, K> verbs[] = {{"wait", K::Wait},
                                                      {"tap", K::Tap},
                                                      {"tap-if", K::TapIf},
                                                      {"hold", K::Hold},
                                                      {"press", K::Press},
                                                      {"move", K::Move},
                                                      {"release", K::Release},
                                                      {"touch-begin", K::TouchBegin},
                                                      {"touch-move", K::TouchMove},
                                                      {"touch-end", K::TouchEnd},
                                                      {"wheel", K::Wheel},
                                                      {"screenshot", K::Screenshot},
                                                      {"key-down", K::KeyDown},
                                                      {"key-up", K::KeyUp},
                                                      {"quit", K::Quit}};
    for (auto& [name, kind] : verbs)
        if (word == name) return kind;
    return std::nullopt;
}

} // namespace

std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, std::string& error) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        // Extraction skips leading whitespace and never yields an empty word, so w[0][0] exists
        // and an indented "# note" is skipped as well. A '#' further along is ordinary text: "tap
        // #1" taps the object "#1".
        if (w.empty() || w[0][0] == '#') continue;
        auto kind = verb(w[0]);
        if (!kind) {
            error = "Script line " + std::to_string(number) + ": unknown command '" + w[0] + "'";
            return std::nullopt;
        }
        ScriptCommand c;
        c.kind = *kind;
        c.line = number;
        if (!fill(c, w)) {
            error = "Script line " + std::to_string(number) + ": cannot read '" + line + "'";
            return std::nullopt;
        }
        if (c.kind == ScriptCommand::Kind::KeyDown || c.kind == ScriptCommand::Kind::KeyUp) {
            // Resolving the key now reports a misspelt name before any command has played. The
            // player uses only the code in id.
            auto code = engine::keys::fromName(c.name);
            if (!code) {
                error = "Script line " + std::to_string(number) + ": unknown key '" + c.name + "'";
                return std::nullopt;
            }
            c.id = *code;
        }
        out.push_back(std::move(c));
    }
    return out;
}

std::optional<std::vector<ScriptCommand>> loadScriptFile(const std::string& file) {
    // An empty list, not nullopt: callers treat nullopt as a failure, and running without a script
    // is not one.
    if (file.empty()) return std::vector<ScriptCommand>{};
    std::string text;
    std::string error;
    const engine::FileRead read = engine::readRegularFile(file, kMaxScriptBytes, text, error);
    if (read != engine::FileRead::Read) {
        engine::Log::error("Cannot read the script " + file +
                           (read == engine::FileRead::Missing ? ": no such file" : ": " + error));
        return std::nullopt;
    }
    auto commands = parseScript(text, error);
    if (!commands) engine::Log::error(error);
    return commands;
}

} // namespace crater
