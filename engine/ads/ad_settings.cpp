/*
 * Reads the desktop networks' settings from JSON text. load finds the file and checks its size,
 * then parse reads the top-level values, copies them to both networks and lets each section
 * override its own copy. The read helpers write to their output only when a usable value is found,
 * so one bad member does not stop the rest from being read.
 */
#include "engine/ads/ad_settings.h"

#include "engine/core/log.h"
#include "engine/prefs/json_text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

void warn(const std::string& source, const std::string& what) {
    Log::warning("Ad settings " + source + ": " + what);
}

// Leaves out unchanged when the key is absent or not a number, so the caller passes in the
// fallback value. Numbers beyond the range move to its nearest end: a fill of 1.7 becomes 1, a
// delay of -3 becomes 0.
void readNumber(const Json& j, const char* key, double low, double high, double& out,
                const std::string& source) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_number()) {
        warn(source, std::string("\"") + key + "\" is not a number");
        return;
    }
    out = std::clamp(it->get<double>(), low, high);
}

void readNetwork(const Json& j, AdNetworkSettings& out, const std::string& source) {
    readNumber(j, "fill", 0.0, 1.0, out.fill, source);
    readNumber(j, "delay", 0.0, AdSettings::kMaxDelay, out.delay, source);
    auto fail = j.find("fail");
    if (fail == j.end()) return;
    if (!fail->is_array()) {
        warn(source, "\"fail\" is not a list");
        return;
    }
    // Entries that are not strings are passed over, and the ids around them still count.
    for (const auto& id : *fail)
        if (id.is_string()) out.failing.push_back(id.get<std::string>());
}

void readSection(const Json& root, const char* key, AdNetworkSettings& out, const std::string& source) {
    auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_object()) {
        warn(source, std::string("\"") + key + "\" is not an object");
        return;
    }
    readNetwork(*it, out, source);
}

} // namespace

AdSettings AdSettings::parse(std::string_view text, const std::string& source) {
    AdSettings settings;
    std::string error;
    auto json = parseJson(text, JsonLimits{kMaxSettingsBytes, 8}, error);
    if (!json || !json->is_object()) {
        warn(source, json ? std::string("not a JSON object") : error);
        return settings;
    }
    AdNetworkSettings shared;
    readNumber(*json, "fill", 0.0, 1.0, shared.fill, source);
    readNumber(*json, "delay", 0.0, kMaxDelay, shared.delay, source);
    // The sections must be read after this copy. With a top-level delay of 2 and 0.2 under
    // "primary", the primary waits 0.2 s and the secondary 2 s.
    settings.primary = shared;
    settings.secondary = shared;
    readSection(*json, "primary", settings.primary, source);
    readSection(*json, "secondary", settings.secondary, source);
    // readSection handles only the keys both networks share, so the secondary's own key is read
    // here.
    if (auto s = json->find("secondary"); s != json->end() && s->is_object()) {
        if (auto e = s->find("initError"); e != s->end() && e->is_string())
            settings.secondaryInitError = e->get<std::string>();
    }
    return settings;
}

AdSettings AdSettings::load(const std::string& dataFolder) {
    std::filesystem::path path = std::filesystem::path(dataFolder) / "ads.json";
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    // This overload reports failure through ec instead of throwing. Testing the size first keeps
    // an oversized file from being read into memory.
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxSettingsBytes) {
        warn(path.string(), "cannot be read or is too large");
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path.string());
}

} // namespace engine
