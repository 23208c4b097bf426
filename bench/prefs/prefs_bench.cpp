/*
 * Times saving, loading and parsing of stored preferences. The save flushes a filled store, and
 * its floor writes and fsyncs the very bytes such a store produced, so the difference is what the
 * store adds. The load opens a file that an earlier store flushed, while the parse works on text
 * in memory alone. The cases that use files share one set of contents and each have a temporary
 * folder of their own, which is declared before the stores in it and so outlives them.
 */
#include "engine/prefs/json_text.h"
#include "engine/prefs/preference_store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A folder under the system temp dir, removed at the end of the run.
class BenchFolder {
  public:
    BenchFolder() {
        // mkdtemp writes the unique name over the six X's in place, so it needs a writable string
        // and not a literal.
        std::string templ = (std::filesystem::temp_directory_path() / "crater-prefs-bench-XXXXXX").string();
        path_ = mkdtemp(templ.data());
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    // A copy would remove the folder when it died, while the other object still pointed at it.
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// About 1.5 KB of saved state: level progress, settings, a few longer records.
void fillRecord(engine::PreferenceStore& store) {
    for (int level = 1; level <= 9; ++level) {
        const std::string prefix = "level" + std::to_string(level);
        // Stars cycle through 1, 2, 3, 0; level 4 has "0", and its best score below is "4037".
        store.setString(prefix + ".stars", std::to_string(level % 4));
        store.setString(prefix + ".best", std::to_string(1000 * level + 37));
        store.setString(prefix + ".unlocked", "1");
    }
    store.setString("settings.music", "0.8");
    store.setString("settings.sound", "1.0");
    store.setString("settings.language", "en");
    // Eight runs of 120 equal letters, 'a' to 'h': 960 characters, the larger part of the file.
    for (int i = 0; i < 8; ++i)
        store.setString("record" + std::to_string(i), std::string(120, 'a' + i));
}

void BM_PreferenceSave(benchmark::State& state) {
    BenchFolder folder;
    engine::PreferenceStore store(folder.path());
    fillRecord(store);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.flush());
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(store.path()));
}
BENCHMARK(BM_PreferenceSave)->Unit(benchmark::kMicrosecond);

// The floor: the same bytes written to one file and fsynced, no temp file, rename or folder sync.
void BM_BareWriteFsync(benchmark::State& state) {
    BenchFolder folder;
    engine::PreferenceStore store(folder.path());
    fillRecord(store);
    // Flushed once so that the store's real output can be read back as the bytes to write.
    store.flush();
    std::ifstream in(store.path(), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string target = folder.path() + "/bare.json";
    for (auto _ : state) {
        const int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(write(fd, bytes.data(), bytes.size()));
        fsync(fd);
        close(fd);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_BareWriteFsync)->Unit(benchmark::kMicrosecond);

void BM_PreferenceLoad(benchmark::State& state) {
    BenchFolder folder;
    {
        // This store is gone before timing starts, so the loop can only get the values from the
        // file.
        engine::PreferenceStore store(folder.path());
        fillRecord(store);
        store.flush();
    }
    for (auto _ : state) {
        engine::PreferenceStore store(folder.path());
        // Looking up one key uses the opened store; its destruction at the end of the body is
        // timed too.
        benchmark::DoNotOptimize(store.hasKey("level1.stars"));
    }
}
BENCHMARK(BM_PreferenceLoad)->Unit(benchmark::kMicrosecond);

// Outside data at the default 1 MiB limit: one object of ~90000 short members.
void BM_ParseWideObject(benchmark::State& state) {
    std::string text = "{";
    // Each member takes 6 characters plus its digits, so the text comes to 978,891 bytes, just
    // under the 1,048,576 of 1 MiB. A few thousand more members would cross the limit.
    for (int i = 0; i < 90000; ++i)
        text += "\"k" + std::to_string(i) + "\":0,";
    // Replaces the last comma, which JSON does not allow before a closing brace.
    text.back() = '}';
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(engine::parseJson(text, {}, error));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseWideObject)->Unit(benchmark::kMillisecond);

} // namespace
