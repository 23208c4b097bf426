/*
 * Exercises PreferenceStore on real files in throwaway folders. Opening a store loads prefs.json,
 * or moves an unreadable one aside and starts empty; flush writes a temp file and renames it over
 * the old one. Tests prepare the folder, open a store, change it, flush, then read the result back
 * through a second store or as raw bytes. Messages are checked through a LogCapture, which has to
 * exist before the step whose messages it should see. The later tests make saves fail or kill them
 * midway and check what is left on disk.
 */
#include "engine/prefs/preference_store.h"

#include "engine/core/log.h"
#include "engine/prefs/json_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, std::string>;

// Takes the size first and then reads in one go, in binary mode so that bytes compare exactly.
// file_size throws if the file is missing, which fails the calling test.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(fs::file_size(path), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Reads the file the way a fresh start of the game would, failing on any error line.
Values reload(const std::string& folder, const Values& keys) {
    // Created before the store, because loading and its error messages happen in the constructor.
    LogCapture log;
    PreferenceStore store(folder);
    EXPECT_TRUE(log.texts().empty()) << log.texts().front();
    Values found;
    // Only the keys of the argument matter; callers pass empty strings as values. A key the store
    // lacks is left out of the result, which is how a deleted key shows up in a comparison. Keys
    // in the file that were not asked for go unnoticed.
    for (const auto& [key, value] : keys) {
        if (auto v = store.getString(key)) found[key] = *v;
    }
    return found;
}

// A fresh folder, removed (even after a failed assertion) when the test ends.
class TempFolder {
  public:
    explicit TempFolder(const fs::path& base = fs::temp_directory_path()) {
        // mkdtemp overwrites the six X characters in place, so it needs this writable string. On
        // failure path_ stays empty and the expectation below reports it.
        std::string templ = (base / "crater-prefs-test-XXXXXX").string();
        if (mkdtemp(templ.data())) path_ = templ;
        EXPECT_FALSE(path_.empty()) << "no temp folder under " << base;
    }
    ~TempFolder() {
        std::error_code ec;
        // A test may have taken write permission from the folder, and without it the entries
        // inside could not be deleted. The error_code overloads report failures through ec, so
        // cleanup doesn't throw file system errors out of the destructor.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    // A copy would remove the folder a second time, possibly while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

class PreferenceStoreTest : public ::testing::Test {
  protected:
    fs::path file() const { return fs::path(folder_) / "prefs.json"; }

    // Matches by prefix because temp and corrupt files carry varying suffixes; "prefs.json" alone
    // matches the main file as well. The paths are collected first, so callers can delete them
    // without disturbing the directory iteration.
    std::vector<fs::path> filesStartingWith(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
        }
        return found;
    }

    // Must stay declared before folder_, which refers to the string inside it. GoogleTest builds a
    // new fixture for each test, so tests don't see each other's files.
    TempFolder temp_;
    const std::string& folder_ = temp_.path();
};

TEST_F(PreferenceStoreTest, MissingFileIsAnEmptyStoreAndFlushCreatesIt) {
    LogCapture log;
    PreferenceStore store(folder_);
    EXPECT_EQ(store.path(), file().string());
    EXPECT_FALSE(store.hasKey("anything"));
    EXPECT_EQ(store.getString("anything"), std::nullopt);
    EXPECT_EQ(store.getString("anything", "fallback"), "fallback");
    // A missing file is the normal first start, so it must not be logged.
    EXPECT_TRUE(log.texts().empty());

    store.setString("level", "3");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(file()), R"({"level":"3"})");
    EXPECT_TRUE(filesStartingWith("prefs.json.tmp").empty());
}

TEST_F(PreferenceStoreTest, FlushCreatesAMissingFolder) {
    const std::string nestedFolder = folder_ + "/a/b";
    PreferenceStore store(nestedFolder);
    store.setString("k", "v");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(reload(nestedFolder, {{"k", ""}}), (Values{{"k", "v"}}));
}

TEST_F(PreferenceStoreTest, OpaqueTextRoundTrips) {
    // Keys get the same treatment as values, including an empty key and one with a NUL inside. The
    // explicit lengths 7 and 4 keep the bytes after the NUL, which a plain literal would drop.
    const Values values = {
        {"", "empty key"},
        {"empty value", ""},
        {"quotes", "say \"hi\" 'there'"},
        {"backslashes", "C:\\path\\\\to\\"},
        {"newlines", "one\ntwo\r\nthree\t"},
        {"control", "\x01\x02\x1f\x7f"},
        {"unicode \xe2\x98\x83", "caf\xc3\xa9 \xf0\x9f\x8c\x8d \xe4\xb8\xad"},
        {std::string("nul\0key", 7), std::string("a\0b\0", 4)},
        {"json-looking", R"({"nested":[1,2]})"},
        {"long", std::string(100000, 'x')},
    };
    {
        PreferenceStore store(folder_);
        for (const auto& [key, value] : values)
            store.setString(key, value);
        ASSERT_TRUE(store.flush());
    }
    EXPECT_EQ(reload(folder_, values), values);
}

TEST_F(PreferenceStoreTest, SetOverwritesAndDeleteRemovesAcrossSaves) {
    {
        PreferenceStore store(folder_);
        store.setString("keep", "1");
        store.setString("change", "old");
        store.setString("drop", "x");
        ASSERT_TRUE(store.flush());
    }
    {
        // This store sets only "change", so "keep" survives only if flush also writes the values
        // that were loaded. Erasing an unknown key must do no harm.
        PreferenceStore store(folder_);
        store.setString("change", "new");
        store.erase("drop");
        store.erase("never there");
        EXPECT_FALSE(store.hasKey("drop"));
        ASSERT_TRUE(store.flush());
    }
    EXPECT_EQ(reload(folder_, {{"keep", ""}, {"change", ""}, {"drop", ""}}),
              (Values{{"keep", "1"}, {"change", "new"}}));
}

TEST_F(PreferenceStoreTest, InvalidUtf8IsReportedAndSavedAsReplacement) {
    LogCapture log;
    PreferenceStore store(folder_);
    store.setString("name", "bad\xff\xfe!");
    store.setString("bad\xc3", "v");
    // Reported when the value is set, before flush, and once per call. The message quotes the key,
    // so for a bad key it already shows the replacement character.
    EXPECT_EQ(log.count("Preference \"name\" is not valid UTF-8; invalid bytes are saved as U+FFFD"), 1);
    EXPECT_EQ(
        log.count("Preference \"bad\xef\xbf\xbd\" is not valid UTF-8; invalid bytes are saved as U+FFFD"), 1);
    ASSERT_TRUE(store.flush());
    // 0xff and 0xfe can't begin a UTF-8 sequence, so each becomes its own U+FFFD. The second key
    // has to be looked up in its replaced form, since that is what reached the disk.
    EXPECT_EQ(reload(folder_, {{"name", ""}, {"bad\xef\xbf\xbd", ""}}),
              (Values{{"name", "bad\xef\xbf\xbd\xef\xbf\xbd!"}, {"bad\xef\xbf\xbd", "v"}}));
}

struct BadFile {
    const char* name;
    std::string bytes;
    const char* reason;
};

// A preferences file is one flat object of strings, so its depth limit is 1 and a nested object is
// refused for depth before its type matters. The "huge" file holds 10 << 20 = 10485760 filler
// bytes plus 8 bytes of JSON around them, just over the limit.
std::vector<BadFile> badFiles() {
    return {
        {"garbage", "\x01\x02 not json at all", "parse error"},
        {"empty file", "", "parse error"},
        {"array", R"(["a","b"])", "not a JSON object"},
        {"number value", R"({"a":"1","b":2})", "value of \"b\" is not a string"},
        {"object value", R"({"a":{"b":"c"}})", "nesting exceeds depth 1"},
        {"truncated", R"({"level":"3","na)", "parse error"},
        {"deep nesting", std::string(100000, '['), "nesting exceeds depth 1"},
        {"huge", "{\"k\":\"" + std::string(10u << 20, 'x') + "\"}", "larger than 10485760 bytes"},
    };
}

TEST_F(PreferenceStoreTest, BadFilesAreLoggedMovedAsideAndReplaced) {
    for (const auto& bad : badFiles()) {
        SCOPED_TRACE(bad.name);
        // The rounds share one folder, so leftovers from the last one would spoil the count of
        // files moved aside.
        for (const auto& old : filesStartingWith("prefs.json"))
            fs::remove(old);
        writeFile(file(), bad.bytes);
        LogCapture log;
        PreferenceStore store(folder_);

        const std::string expected = "Preferences file " + file().string() + " is unreadable (";
        // An assertion rather than an expectation, as the next lines use the first log entry and
        // need one to exist.
        ASSERT_TRUE(log.containsPrefix(expected));
        // The search starts behind the prefix, so a reason can't match by chance inside the file
        // path.
        EXPECT_NE(log.texts().front().find(bad.reason, expected.size()), std::string::npos)
            << log.texts().front();
        EXPECT_EQ(log.lines().front().level, LogLevel::Error);
        EXPECT_FALSE(fs::exists(file()));
        const auto aside = filesStartingWith("prefs.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        // Compares inside EXPECT_TRUE so that a mismatch doesn't print megabytes of file content.
        EXPECT_TRUE(readFile(aside.front()) == bad.bytes);
        // One bad entry discards the whole file: "a" is a proper string in the "number value" case
        // and "level" is complete in the truncated one, yet neither may be kept.
        EXPECT_FALSE(store.hasKey("a") || store.hasKey("k") || store.hasKey("level"));

        store.setString("after", "ok");
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(reload(folder_, {{"after", ""}}), (Values{{"after", "ok"}}));
    }
}

// Opening waits for nothing: a FIFO (with no writer) or a folder in place of the file is logged, moved
// aside unread, and the store saves a new file.
TEST_F(PreferenceStoreTest, AnythingButARegularFileIsMovedAsideWithoutWaiting) {
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"fifo", [&] { ASSERT_EQ(mkfifo(file().c_str(), 0600), 0); }},
        {"folder", [&] { fs::create_directories(file() / "inside"); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // remove_all is needed here, since the folder case leaves a non-empty directory behind.
        for (const auto& old : filesStartingWith("prefs.json"))
            fs::remove_all(old);
        make();
        LogCapture log;
        PreferenceStore store(folder_);
        ASSERT_FALSE(log.texts().empty());
        EXPECT_EQ(log.texts().front(), "Preferences file " + file().string() +
                                           " is unreadable (not a regular file); starting empty");
        EXPECT_FALSE(fs::exists(file()));
        EXPECT_EQ(filesStartingWith("prefs.json.corrupt-").size(), 1u);
        store.setString("after", "ok");
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(reload(folder_, {{"after", ""}}), (Values{{"after", "ok"}}));
    }
}

// Temp files of saves killed midway are removed unread when a store opens; a running process's one stays.
TEST_F(PreferenceStoreTest, StaleTempFilesAreRemovedUnread) {
    writeFile(file(), R"({"level":"3"})");
    // This number is far above the highest process id Linux hands out, so no running process can
    // own the file.
    const fs::path dead = file().string() + ".tmp-2147483646";
    // Although this process is running, it has no save under way while the store opens, so a file
    // with its id can only be a leftover of an earlier process that had the same id.
    const fs::path own = file().string() + ".tmp-" + std::to_string(getpid());
    // Process 1 exists as long as the system runs, so its file must be taken for a save in
    // progress.
    const fs::path running = file().string() + ".tmp-1";
    // The suffix is not a process id, so the file isn't recognised as a temp file and must be left
    // alone.
    const fs::path other = file().string() + ".tmp-notes";
    for (const auto& path : {dead, own, running, other})
        writeFile(path, R"({"level":"9"})");
    PreferenceStore store(folder_);
    EXPECT_EQ(store.getString("level"), "3");
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_FALSE(fs::exists(own));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(other));
}

TEST_F(PreferenceStoreTest, EarlierCorruptCopiesAreNeverOverwritten) {
    const std::vector<std::string> contents = {"first bad", "second bad", "third bad"};
    for (const auto& bytes : contents) {
        writeFile(file(), bytes);
        // Opening is the whole step: the constructor moves the bad file aside. The rounds follow
        // within moments, so names based on a coarse clock alone would collide.
        PreferenceStore store(folder_);
    }
    std::vector<std::string> kept;
    for (const auto& path : filesStartingWith("prefs.json.corrupt-"))
        kept.push_back(readFile(path));
    // Directory order is unspecified; sorting makes the comparison stable.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first bad", "second bad", "third bad"}));
}

// Runs `body` in a child process and returns its exit code (or 100 + signal).
template <typename Body> int inChild(Body body) {
    // The child leaves through _exit, so it neither carries on with the parent's test nor runs
    // destructors that would delete the shared temp folder. Signal 11 comes back as 111, clear of
    // the small codes the body returns.
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST_F(PreferenceStoreTest, ReadOnlyFolderFailsAndKeepsTheOldFile) {
    writeFile(file(), R"({"level":"3"})");
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    // The old file has to be written before this point. mkdtemp makes the folder private to its
    // owner, so read and execute are granted to others too; otherwise the unprivileged child
    // couldn't even load the file.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Root ignores permissions, so the saving side drops to an unprivileged user.
    const int code = inChild([&] {
        // Dropping root can't be undone within a process, hence the child; the parent keeps its
        // rights for cleanup. Failed expectations in a child wouldn't reach the parent, so each
        // step has its own exit code: 1 for the user change, 2 for loading, 3 for a save that
        // succeeded, 4 for a wrong message.
        if (geteuid() == 0 && setuid(65534) != 0) return 1;
        LogCapture log;
        PreferenceStore store(folder_);
        if (store.getString("level") != "3") return 2;
        store.setString("level", "4");
        if (store.flush()) return 3;
        return log.containsPrefix("Could not save preferences to " + file().string() + ": open ") ? 0 : 4;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readFile(file()), R"({"level":"3"})");
    EXPECT_TRUE(filesStartingWith("prefs.json.tmp").empty());
}

TEST_F(PreferenceStoreTest, FailedRenameRemovesTheTempFileAndKeepsTheOldFile) {
    writeFile(file(), R"({"level":"3"})");
    // Opened while the file is still regular; a store opened after the swap would move the folder
    // aside and the rename would succeed.
    PreferenceStore store(folder_);
    // A non-empty folder where the new file should go: the temp file is written, the rename fails.
    fs::remove(file());
    fs::create_directories(file() / "blocker");
    store.setString("level", "4");
    LogCapture log;
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(log.containsPrefix("Could not save preferences to " + file().string() + ": rename "));
    EXPECT_TRUE(fs::is_directory(file() / "blocker"));
    EXPECT_TRUE(filesStartingWith("prefs.json.tmp").empty());
}

TEST_F(PreferenceStoreTest, BlockedTempFileFailsAndKeepsTheOldFile) {
    writeFile(file(), R"({"level":"3"})");
    PreferenceStore store(folder_);
    // This is the name flush uses for its temp file in this process. A folder there makes the open
    // fail before prefs.json is touched. It is created after the store, because opening a store
    // clears leftovers with this process id.
    const fs::path temp = file().string() + ".tmp-" + std::to_string(getpid());
    fs::create_directory(temp);
    store.setString("level", "4");
    LogCapture log;
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(log.containsPrefix("Could not save preferences to " + file().string() + ": open "));
    EXPECT_EQ(readFile(file()), R"({"level":"3"})");
}

struct SaveVersion {
    Values values;
    // Erases the three keys first because version A has no "extra". A store that had loaded
    // version B would otherwise keep it and save a mixture that matches neither version.
    void applyTo(PreferenceStore& store) const {
        for (const auto& key : {"version", "payload", "extra"})
            store.erase(key);
        for (const auto& [key, value] : values)
            store.setString(key, value);
    }
};

// A save killed at any moment leaves either the whole old file or the whole new one. The folder is in
// memory when possible: with no disk wait, most of each save cycle is the write itself, where a
// non-atomic save would be caught.
TEST(PreferenceStoreKill, KilledSaveLeavesOldOrNewFile) {
    const TempFolder temp(fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path());
    const std::string& folder = temp.path();
    // The versions differ in length, filler and number of keys, so a cut-off or mixed file can't
    // equal either of them.
    const SaveVersion versionA{{{"version", "A"}, {"payload", std::string(10'000, 'a')}}};
    const SaveVersion versionB{{{"version", "B"}, {"payload", std::string(15'000, 'b')}, {"extra", "1"}}};
    const Values keys = {{"version", ""}, {"payload", ""}, {"extra", ""}};
    // The seed goes into the failure trace, so the delays of a failing run can be drawn again.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 3000);

    for (int round = 0; round < 40; ++round) {
        {
            PreferenceStore store(folder);
            versionA.applyTo(store);
            ASSERT_TRUE(store.flush());
        }
        // The pipe tells the parent when both stores are loaded, so the random delay falls into
        // the save loop and not into the child's start-up.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            // One store per version, so each cycle is only the save itself.
            PreferenceStore storeA(folder);
            // Both stores load version A from disk, and only this one is then switched to B. The
            // loop below alternates them, so each save replaces the other version.
            PreferenceStore storeB(folder);
            versionB.applyTo(storeB);
            const char go = 1;
            if (write(ready[1], &go, 1) != 1) _exit(1);
            for (;;) {
                storeB.flush();
                storeA.flush();
            }
        }
        char go = 0;
        // Blocks until the child's byte arrives.
        const bool started = read(ready[0], &go, 1) == 1;
        close(ready[0]);
        close(ready[1]);
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        kill(pid, SIGKILL);
        // Reaping comes before the reload: a killed child keeps its process id until it is waited
        // for, and its temp file would look like that of a running process. The check on started
        // comes afterwards so that a failure leaves no child behind.
        waitpid(pid, nullptr, 0);
        ASSERT_TRUE(started);

        // reload also fails on an error line, so a torn file is reported even though the store
        // would move it aside and carry on empty.
        const Values found = reload(folder, keys);
        ASSERT_TRUE(found == versionA.values || found == versionB.values)
            << "round " << round << ": version " << (found.contains("version") ? found.at("version") : "?");
    }
}

TEST(DefaultDataFolder, IsCreatedUnderTheUsersDataHome) {
    const TempFolder home;
    const char* oldHome = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv below may invalidate the pointer getenv returned.
    const std::string saved = oldHome ? oldHome : "";
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);

    const std::string folder = defaultDataFolder();

    // The variable is restored before the checks, and unset again if it wasn't set before, since
    // an empty value is not the same as none.
    if (oldHome) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_TRUE(folder.starts_with(home.path())) << folder;
    EXPECT_TRUE(fs::is_directory(folder));
    PreferenceStore store(folder);
    store.setString("k", "v");
    EXPECT_TRUE(store.flush());
}

} // namespace
} // namespace engine
