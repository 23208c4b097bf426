#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace crater {

// One line of a run script. Coordinates are window pixels from the top-left corner, as in a
// screenshot of the window.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Tap,
        TapIf,
        Hold,
        Press,
        Move,
        Release,
        TouchBegin,
        TouchMove,
        TouchEnd,
        Wheel,
        Screenshot,
        KeyDown,
        KeyUp,
        Quit
    };
    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0;
    std::string name; // object name or path; the file of a screenshot
    float x = 0, y = 0;
    int id = 0; // a touch's id; a key's code
    float delta = 0;
};

// Parses a whole script. Blank lines and lines starting with '#' are skipped. On an unknown command,
// an unknown key or a malformed line returns nullopt with error naming the line.
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, std::string& error);

// Reads and parses a script file; no file name is an empty script. A file that cannot be read or
// parsed is an error line and nullopt: a missing file, anything but a regular file (a folder, a FIFO),
// a file over kMaxScriptBytes.
std::optional<std::vector<ScriptCommand>> loadScriptFile(const std::string& file);

inline constexpr std::size_t kMaxScriptBytes = 1u << 20;

} // namespace crater
