// What a save costs the frame it happens in: the record's text, then the store's atomic replace
// (temp file, fsync, rename, folder fsync), against the floor of writing and fsyncing the same bytes.
#include "engine/core/log.h"
#include "engine/prefs/json_text.h"
#include "engine/prefs/preference_store.h"
#include "game/core/game_data_json.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// One fixed record for all the benchmarks here, so they serialise, write and read text of the same
// make-up. Longer strings here raise the byte count of every case.
crater::GameData shippedLikeRecord() {
    crater::GameData d;
    d.LevelCompleted = 5;
    d.LevelMode2 = 3;
    d.TotalScores = 1230;
    d.PlayerName = "Player One";
    d.MouseSensitivity = 1.0f;
    d.Music = 0.8f;
    d.Sounds = 0.6f;
    d.AppID = "crater-desktop-app";
    d.AppOpen = "crater-desktop-app-open-1";
    d.Banner = "crater-desktop-banner-1";
    d.BigBan = "crater-desktop-big-banner-1";
    d.Inter1 = "crater-desktop-interstitial-1";
    d.Inter2 = "crater-desktop-interstitial-2";
    d.Inter3 = "crater-desktop-interstitial-3";
    d.Reward = "crater-desktop-rewarded-1";
    d.SecondaryID = "1234567";
    d.RateUs = "https://store.example/crater/planet-destroyer";
    d.MoreGames = "https://store.example/crater";
    return d;
}

// Each benchmark passes its own name, so they do not share files. The folder is emptied first
// because a run that was cut short leaves its files behind.
fs::path freshFolder(const char* name) {
    fs::path dir = fs::temp_directory_path() / (std::string("crater-bench-save-") + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// No file is touched: this is the part of a save spent on making the text.
void BM_SerialiseRecord(benchmark::State& state) {
    crater::GameData d = shippedLikeRecord();
    for (auto _ : state)
        benchmark::DoNotOptimize(crater::gameDataToJson(d));
}
BENCHMARK(BM_SerialiseRecord);

void BM_SaveRecord(benchmark::State& state) {
    fs::path dir = freshFolder("store");
    engine::PreferenceStore store(dir.string());
    // A second key gives the store file the same two members as the text built by hand for the
    // floors below.
    store.setString("sounds_settings_key", "True");
    crater::GameData d = shippedLikeRecord();
    for (auto _ : state) {
        // The score changes each time, so every flush has new contents to save. The timed span
        // covers making the text, setting it and flushing it.
        ++d.TotalScores;
        store.setString("gameDatakey", crater::gameDataToJson(d));
        if (!store.flush()) state.SkipWithError("flush failed");
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMicrosecond);

// The floor: the same bytes written over one file and fsynced, with no temp file or rename.
void BM_BareWriteAndFsync(benchmark::State& state) {
    fs::path dir = freshFolder("bare");
    // Rebuilds the store's contents by hand. The record is itself JSON but is kept as a string
    // value, so its quotes must be escaped by jsonQuote.
    std::string bytes = "{\"gameDatakey\":" + engine::jsonQuote(crater::gameDataToJson(shippedLikeRecord())) +
                        ",\"sounds_settings_key\":\"True\"}";
    std::string path = (dir / "prefs.json").string();
    for (auto _ : state) {
        // Truncating the live file means a crash before the fsync can lose the old save as well as
        // the new one; the safe replace below pays to avoid that.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The tests run left to right, so a failed open never reaches write. A short write counts
        // as a failure too, and write's result is signed because it returns -1 on error.
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0)
            state.SkipWithError("write failed");
        // Closed after a failed write as well, so a failing run does not use up descriptors.
        if (fd >= 0) ::close(fd);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    fs::remove_all(dir);
}
BENCHMARK(BM_BareWriteAndFsync)->Unit(benchmark::kMicrosecond);

// The honest floor of a crash-safe save: the same bytes to a temp file, fsync, rename over the
// store file and fsync of the folder, written by hand.
void BM_HandWrittenSafeReplace(benchmark::State& state) {
    fs::path dir = freshFolder("replace");
    std::string bytes = "{\"gameDatakey\":" + engine::jsonQuote(crater::gameDataToJson(shippedLikeRecord())) +
                        ",\"sounds_settings_key\":\"True\"}";
    std::string path = (dir / "prefs.json").string();
    // The temp file sits beside its target because rename can only replace a file within one
    // filesystem.
    std::string temp = path + ".tmp";
    for (auto _ : state) {
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The data is fsynced before the rename; the other way round, a crash could leave the
        // final name on a file whose contents never reached the disk.
        bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                  ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        // rename swaps the file in one step, so a reader finds either the old save or the new one.
        // After a failed write it is not tried, and the old file stays.
        ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
        // The new name is an entry in the folder, not part of the file's data, so the folder needs
        // its own fsync for the rename to survive a power cut.
        int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
        ok = ok && folder >= 0 && ::fsync(folder) == 0;
        if (folder >= 0) ::close(folder);
        // ok carries the first failure through all the steps, so one check here covers them.
        if (!ok) state.SkipWithError("replace failed");
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    fs::remove_all(dir);
}
BENCHMARK(BM_HandWrittenSafeReplace)->Unit(benchmark::kMicrosecond);

// Start-up: open the store file and apply the saved game onto the record.
void BM_LoadRecord(benchmark::State& state) {
    fs::path dir = freshFolder("load");
    {
        // The scope ends this store before the loop, so each timed one has to open the file anew.
        engine::PreferenceStore store(dir.string());
        store.setString("gameDatakey", crater::gameDataToJson(shippedLikeRecord()));
        store.flush();
    }
    for (auto _ : state) {
        engine::PreferenceStore store(dir.string());
        // A new record each time, so no iteration starts with fields that the one before filled
        // in.
        crater::GameData d;
        std::string error;
        if (!crater::applyGameDataJson(d, store.getString("gameDatakey", ""), error))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(d);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_LoadRecord)->Unit(benchmark::kMicrosecond);

// The same apply as in BM_LoadRecord but from text in memory; the difference between the two is
// mostly the cost of opening the store.
void BM_ApplySavedGameText(benchmark::State& state) {
    std::string text = crater::gameDataToJson(shippedLikeRecord());
    for (auto _ : state) {
        crater::GameData d;
        std::string error;
        benchmark::DoNotOptimize(crater::applyGameDataJson(d, text, error));
    }
}
BENCHMARK(BM_ApplySavedGameText);

} // namespace
