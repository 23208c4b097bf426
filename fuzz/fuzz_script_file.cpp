// The run-script file loader on arbitrary file contents: what it reads is what the reader makes of the
// text, and a refused file is one error line.
#include "app/script.h"
#include "engine/core/log.h"
#include "fuzz/scratch_path.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path& file() {
    // += joins the suffix to the file name, where / would make it a path component of its own.
    static const fs::path path = scratchPath("script") += ".txt";
    return path;
}

void check(bool ok) {
    if (!ok) std::abort();
}

// Numbers are compared exactly, so any rounding on one path shows.
bool same(const crater::ScriptCommand& a, const crater::ScriptCommand& b) {
    return a.kind == b.kind && a.line == b.line && a.name == b.name && a.id == b.id &&
           a.seconds == b.seconds && a.x == b.x && a.y == b.y && a.delta == b.delta;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        // The inner block closes the stream, so the whole text is written out before it is loaded.
        std::ofstream out(file(), std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // Started before the load to catch its messages, and still active during parseScript, which
    // therefore must log nothing itself.
    engine::LogCapture log;
    const auto loaded = crater::loadScriptFile(file().string());
    std::string error;
    const auto parsed = crater::parseScript(text, error);
    check(loaded.has_value() == parsed.has_value());
    if (!loaded) {
        const auto lines = log.lines();
        check(lines.size() == 1 && lines[0].level == engine::LogLevel::Error && !lines[0].text.empty());
        return 0;
    }
    check(log.lines().empty());
    // Equal sizes make the indexing below valid for both lists.
    check(loaded->size() == parsed->size());
    for (std::size_t i = 0; i < loaded->size(); ++i)
        check(same((*loaded)[i], (*parsed)[i]));
    return 0;
}
