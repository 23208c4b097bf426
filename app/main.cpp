/*
 * Parses the command line and hands the options to run, whose status becomes the exit code; a bad
 * option prints the error and the usage and exits with 2.
 */
#include "app/options.h"
#include "app/runner.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // argv[0] is the program's name, not an option.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = crater::parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "crater: %s\n", error.c_str());
        std::fprintf(
            stderr,
            "usage: crater [--game planets|escape] [--headless] [--data-dir DIR] [--seconds S] [--fps N]\n"
            "              [--script FILE] [--size WxH] [--config-url URL] [--screenshot-at S FILE]\n"
            "              [--scene NAME] [--content-dir DIR]\n");
        return 2;
    }
    return crater::run(*options);
}
