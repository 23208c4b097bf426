#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {

// Player preferences and small saved state: string keys to string values, kept as one JSON object in
// <folder>/prefs.json. Keys and values are opaque bytes; bytes that are not valid UTF-8 are saved as
// U+FFFD (with a warning when set), everything else, NUL included, reads back unchanged.
class PreferenceStore {
  public:
    // A missing file is an empty store. An unreadable one (not a regular file, not a JSON object of
    // strings, over 10 MiB, too deep) is logged, moved aside as prefs.json.corrupt-<time>[-n] without
    // replacing an earlier one, and the store starts empty. Opening never waits (a FIFO is refused
    // unread). Temp files of killed saves are removed first.
    explicit PreferenceStore(std::string folder);

    std::optional<std::string> getString(const std::string& key) const;
    std::string getString(const std::string& key, const std::string& fallback) const;
    bool hasKey(const std::string& key) const;
    void setString(const std::string& key, std::string value);
    void erase(const std::string& key);

    // Replaces prefs.json atomically (temp file, fsync, rename, fsync of the folder); creates the folder
    // if missing. On failure logs an error, removes the temp file, leaves the old file as it was, and
    // returns false. If only the last step (folder fsync) fails, the new file is in place, still false.
    // A save killed midway can leave a stale prefs.json.tmp-<pid>; it is never read, and the next store
    // opened on the folder removes it unless that process still runs.
    bool flush();

    const std::string& path() const { return path_; }

    static constexpr std::size_t kMaxFileBytes = 10u << 20;

  private:
    void load();
    void moveAside() const;
    void removeStaleTemps() const;

    std::string folder_;
    std::string path_;
    std::map<std::string, std::string> values_;
};

// The per-user folder for saved data of the application `app` (created if missing); "." with an error
// line if there is none.
std::string defaultDataFolder(const std::string& app = "Crater");

} // namespace engine
