// The run-script reader on arbitrary text.
#include "app/script.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto commands = crater::parseScript(text, error);
    if (!commands) {
        if (error.empty()) std::abort();
        return 0;
    }
    // Every command names the line it came from, in order.
    int last = 0;
    for (const auto& c : *commands) {
        if (c.line <= last) std::abort();
        last = c.line;
    }
    return 0;
}
