/*
 * Keeps string preferences in a map that is loaded once from a JSON file and written back whole.
 * Construction clears leftover temp files, reads and parses the file, and renames one it cannot
 * use out of the way. Setting and erasing touch only the map, so changes reach the disk only
 * through flush, which fills a temp file named after the process and renames it over the real one.
 */
#include "engine/prefs/preference_store.h"

#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/prefs/json_text.h"

#include <SDL.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

std::string errnoText(int code) {
    return std::generic_category().message(code);
}

// An object of strings is depth 1; anything deeper is refused while parsing.
std::optional<std::map<std::string, std::string>> parseStore(const std::string& text, std::string& error) {
    auto doc = parseJson(text, JsonLimits{PreferenceStore::kMaxFileBytes, 1}, error);
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : doc->items()) {
        // One value of another type refuses the whole file, so load never ends up with part of the
        // preferences.
        if (!value.is_string()) {
            error = "value of " + jsonQuote(key) + " is not a string";
            return std::nullopt;
        }
        values[key] = value.get<std::string>();
    }
    return values;
}

// The whole text must be a positive number: "12x" stops short of the end and "-5" fails the sign
// test. Zero and negative values must not get through, because kill takes them as process groups.
std::optional<pid_t> parsePid(const std::string& digits) {
    pid_t pid = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (ec != std::errc() || end != digits.data() + digits.size() || pid <= 0) return std::nullopt;
    return pid;
}

// Signal 0 delivers nothing and only tests for the process. EPERM means that it exists but may not
// be signalled by this user.
bool processRuns(pid_t pid) {
    return kill(pid, 0) == 0 || errno == EPERM;
}

// UTC to the second, so two calls within one second give the same text; moveAside adds a number
// for that case.
std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &parts);
    return buf;
}

// 0 or an errno value; EEXIST when `to` is taken. Hard links stand in where renameat2 is unsupported.
int renameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // link also fails with EEXIST when the target is taken, which keeps the no-replace rule. If
    // the unlink after it fails, the file stays under both names and the error is returned.
    if (link(from.c_str(), to.c_str()) != 0) return errno;
    return unlink(from.c_str()) == 0 ? 0 : errno;
}

// write may accept only part of the data, so the loop resumes at done. An interrupted call is
// retried; a zero return counts as failure, which keeps the loop from spinning.
bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Syncing the directory makes a rename inside it durable; syncing the file alone does not cover
// its name.
bool syncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    return close(fd) == 0 && synced;
}

// Replace mode keeps dump from throwing on invalid UTF-8, which setString accepts. Members come
// out in the map's key order.
std::string serialise(const std::map<std::string, std::string>& values) {
    Json doc = Json::object();
    for (const auto& [key, value] : values)
        doc[key] = value;
    return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

// path_ is built from folder_, so folder_ has to stay declared before it in the class.
PreferenceStore::PreferenceStore(std::string folder)
    : folder_(folder.empty() ? "." : std::move(folder)),
      path_((std::filesystem::path(folder_) / "prefs.json").string()) {
    load();
}

void PreferenceStore::load() {
    removeStaleTemps();
    std::string text;
    std::string error;
    const FileRead read = readRegularFile(path_, kMaxFileBytes, text, error);
    // A missing file is the normal first start, so it is neither logged nor moved. A file that was
    // read but did not parse falls through to the same handling as one that could not be read.
    if (read == FileRead::Missing) return;
    if (read == FileRead::Read) {
        auto values = parseStore(text, error);
        if (values) {
            values_ = std::move(*values);
            return;
        }
    }
    Log::error("Preferences file " + path_ + " is unreadable (" + error + "); starting empty");
    moveAside();
}

// A save killed between writing its temp file and renaming it leaves prefs.json.tmp-<pid> behind.
// Such files are only ever removed, quietly; one whose process still runs may be its save in progress.
void PreferenceStore::removeStaleTemps() const {
    const std::string prefix = std::filesystem::path(path_).filename().string() + ".tmp-";
    // With an error code passed in, a folder that does not exist gives an empty range instead of
    // an exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const auto pid = parsePid(name.substr(prefix.size()));
        // A name without a valid pid is left alone. A file with this process's own pid is removed,
        // since an earlier process may have had the same number.
        if (!pid || (*pid != getpid() && processRuns(*pid))) continue;
        unlink(entry.path().c_str());
    }
}

// Tries the plain name first, then the endings -2, -3 and so on up to -1000. Only a taken name
// leads to another try; any other error is logged and ends the attempt.
void PreferenceStore::moveAside() const {
    const std::string base = path_ + ".corrupt-" + timestamp();
    for (int n = 1; n <= 1000; ++n) {
        const std::string target = n == 1 ? base : base + "-" + std::to_string(n);
        const int code = renameNoReplace(path_, target);
        if (code == EEXIST) continue;
        if (code == 0) {
            Log::info("Moved the unreadable preferences file to " + target);
        } else {
            Log::error("Could not move " + path_ + " aside: " + errnoText(code));
        }
        return;
    }
    Log::error("Could not move " + path_ + " aside: too many earlier copies");
}

std::optional<std::string> PreferenceStore::getString(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string PreferenceStore::getString(const std::string& key, const std::string& fallback) const {
    return getString(key).value_or(fallback);
}

bool PreferenceStore::hasKey(const std::string& key) const {
    return values_.contains(key);
}

void PreferenceStore::setString(const std::string& key, std::string value) {
    // Only warns: the map keeps the original bytes, so getString returns them unchanged until the
    // store is loaded again from a saved file.
    if (!isValidUtf8(key) || !isValidUtf8(value)) {
        Log::warning("Preference " + jsonQuote(key) +
                     " is not valid UTF-8; invalid bytes are saved as U+FFFD");
    }
    values_[key] = std::move(value);
}

void PreferenceStore::erase(const std::string& key) {
    values_.erase(key);
}

bool PreferenceStore::flush() {
    std::error_code ec;
    // The error is not examined here, because without the folder the open below fails and reports
    // it.
    std::filesystem::create_directories(folder_, ec);
    // removeStaleTemps parses this ending back into a pid, so the two must agree. Being in the
    // same folder as the target keeps the rename within one file system.
    const std::string temp = path_ + ".tmp-" + std::to_string(getpid());
    // The error code comes in as an argument because unlink can overwrite errno before the message
    // is built.
    const auto fail = [&](const std::string& what, int code) {
        unlink(temp.c_str());
        Log::error("Could not save preferences to " + path_ + ": " + what + ": " + errnoText(code));
        return false;
    };
    const std::string text = serialise(values_);
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("open " + temp, errno);
    // The data is synced before the rename, so that after a crash prefs.json does not name a file
    // whose contents never reached the disk.
    if (!writeAll(fd, text) || fsync(fd) != 0) {
        // Saved first, since close can change errno.
        const int code = errno;
        close(fd);
        return fail("write " + temp, code);
    }
    if (close(fd) != 0) return fail("close " + temp, errno);
    if (std::rename(temp.c_str(), path_.c_str()) != 0) return fail("rename " + temp, errno);
    if (syncFolder(folder_)) return true;
    Log::error("Saved preferences to " + path_ + " but could not sync the folder: " + errnoText(errno));
    return false;
}

std::string defaultDataFolder(const std::string& app) {
    // SDL allocates the returned path and expects SDL_free; the deleter runs after the text has
    // been copied into the result.
    const std::unique_ptr<char, decltype(&SDL_free)> path(SDL_GetPrefPath("Crater", app.c_str()), &SDL_free);
    if (path) return path.get();
    Log::error(std::string("No per-user data folder (") + SDL_GetError() + "); saving in the working folder");
    return ".";
}

} // namespace engine
