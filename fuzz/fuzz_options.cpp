// The runner's command line on arbitrary arguments (the input split at NUL bytes, as argv is).
#include "app/options.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

std::vector<std::string> argsOf(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    if (size == 0) return args;
    std::string arg;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] != '\0') {
            arg += static_cast<char>(data[i]);
            continue;
        }
        args.push_back(std::move(arg));
        arg.clear();
    }
    args.push_back(std::move(arg));
    return args;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto options = crater::parseOptions(argsOf(data, size), error);
    if (!options) {
        check(!error.empty());
        return 0;
    }
    // What was accepted is a run that can be played and that ends when it says it does.
    check(crater::isGameName(options->game));
    check(options->fps >= 1 && options->fps <= 1000);
    check(options->width > 0 && options->height > 0);
    check(!options->seconds || (std::isfinite(*options->seconds) && *options->seconds >= 0));
    check(!options->screenshotAt || std::isfinite(*options->screenshotAt));
    return 0;
}
