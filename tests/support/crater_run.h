#pragma once

#include <string>
#include <vector>

namespace crater::testing {

// What a run of the real executable printed and how it ended.
struct CraterRun {
    int status = -1;                // exit status; 124 when the run hung and was stopped
    std::string output;             // standard output, byte for byte
    std::vector<std::string> lines; // the same output cut at its line breaks
};

// Runs the built executable with the arguments (a shell command line) and collects its standard output;
// standard error is dropped. A run that hangs is stopped after two minutes.
CraterRun runCrater(const std::string& args);

} // namespace crater::testing
