#include "engine/core/regular_file.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// Closes the descriptor on every return path.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) close(fd_);
    }
    int get() const { return fd_; }

  private:
    int fd_;
};

std::string tooLarge(std::size_t maxBytes) {
    return "larger than " + std::to_string(maxBytes) + " bytes";
}

} // namespace

FileRead readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out,
                         std::string& error) {
    out.clear();
    // Non-blocking, so opening a FIFO with no writer returns at once; the type check then refuses it.
    const FileDescriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return FileRead::Missing;
        error = std::generic_category().message(errno);
        return FileRead::Failed;
    }
    struct stat info {};
    if (fstat(fd.get(), &info) != 0) {
        error = std::generic_category().message(errno);
        return FileRead::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return FileRead::Failed;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        error = tooLarge(maxBytes);
        return FileRead::Failed;
    }
    // The file may grow while it is read: stop one byte past the limit.
    char chunk[1 << 16];
    while (out.size() <= maxBytes) {
        const ssize_t n = read(fd.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::generic_category().message(errno);
            return FileRead::Failed;
        }
        if (n == 0) return FileRead::Read;
        out.append(chunk, static_cast<std::size_t>(n));
    }
    error = tooLarge(maxBytes);
    return FileRead::Failed;
}

} // namespace engine
