// The preference store opening an arbitrary prefs.json, then saving and reopening what it read.
#include "engine/prefs/json_text.h"
#include "engine/prefs/preference_store.h"
#include "fuzz/scratch_path.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// One folder per process, emptied for every input: a corrupt file is moved aside, never overwritten.
const fs::path& folder() {
    static const fs::path path = scratchPath("prefs");
    return path;
}

void check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    fs::remove_all(folder(), ec);
    fs::create_directories(folder());
    {
        std::ofstream out(folder() / "prefs.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::PreferenceStore store(folder().string());
    store.setString("fuzz", std::string(bytes));
    check(store.flush());

    // The value set reads back as saved: unchanged, or with invalid UTF-8 replaced as JSON text does.
    engine::PreferenceStore reopened(folder().string());
    std::string error;
    const auto saved = engine::parseJson(engine::jsonQuote(bytes), engine::JsonLimits{}, error);
    check(saved && reopened.getString("fuzz") == saved->get<std::string>());
    // Every member the first store kept reads back unchanged from its own save.
    auto doc = engine::parseJson(bytes, engine::JsonLimits{engine::PreferenceStore::kMaxFileBytes, 1}, error);
    if (!doc || !doc->is_object()) return 0;
    for (const auto& [key, value] : doc->items()) {
        const auto kept = store.getString(key);
        check(kept == reopened.getString(key));
    }
    return 0;
}
