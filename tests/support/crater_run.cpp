/*
 * Runs the built program through a shell pipe, reads its output to the end, then decodes the exit
 * status and splits the text into lines.
 */
#include "tests/support/crater_run.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace crater::testing {
namespace {

// A final newline adds no empty line, but blank lines inside are kept: "a\n\nb\n" gives "a", ""
// and "b".
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace

CraterRun runCrater(const std::string& args) {
    const std::string cmd =
        "timeout 120 " + std::string(CRATER_BINARY_DIR) + "/app/crater " + args + " 2>/dev/null";
    CraterRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    // Status stays -1, as for a run that didn't exit normally.
    if (!pipe) return run;
    std::array<char, 4096> buf;
    std::size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        run.output.append(buf.data(), n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.lines = linesOf(run.output);
    return run;
}

} // namespace crater::testing
