#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

// Where a fuzz target writes the files it reads back: in memory where the machine has /dev/shm, one
// path per process so parallel runs never share a file.
inline std::filesystem::path scratchPath(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path shm = "/dev/shm";
    const fs::path base = fs::is_directory(shm) ? shm : fs::temp_directory_path();
    return base / ("crater-fuzz-" + name + "-" + std::to_string(getpid()));
}
