#pragma once

#include <cstddef>
#include <string>

namespace engine {

enum class FileRead { Read, Missing, Failed };

// Reads the whole of a regular file of at most maxBytes bytes. Anything else at the path (a folder, a
// FIFO, a device) is refused without a byte read and without waiting for a writer. On Failed, error says
// why: "not a regular file", "larger than <maxBytes> bytes" or the system's reason.
FileRead readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error);

} // namespace engine
