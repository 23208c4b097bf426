/*
 * Builds sprites from JSON catalogues found in the content folders. addSpriteLoader registers a
 * loader with the asset store; its first request reads and merges the catalogues, and later ones
 * look the id up in the merged map. spriteFromJson then checks the entry and creates the Sprite,
 * whose pixels are not made here. Failures come back as a null pointer with a message in error.
 */
#include "engine/ui/sprite_loader.h"

#include "engine/core/log.h"
#include "engine/prefs/json_text.h"
#include "engine/ui/icon_images.h"

#include <fstream>
#include <limits>
#include <map>
#include <set>

namespace engine {

namespace {

// The shipped catalogue is a few kilobytes of entries two levels deep.
constexpr JsonLimits kCatalogueLimits{1u << 20, 16};

// These match the kinds that make() in sprite.cpp tells apart, with "solid" as its final case. A
// kind added only here would be drawn as a plain white rectangle.
const std::set<std::string, std::less<>> kKinds = {"solid", "rounded", "dot",  "disc",
                                                   "ring",  "star",    "icon", "file"};

// One side of a picture, in pixels: a whole number from 1 to kMaxSpriteSide.
bool readSide(const Json& j, int& out) {
    if (!j.is_number_integer()) return false;
    // Compared as a double so that a huge integer is rejected before it is narrowed to int.
    const double side = j.get<double>();
    if (side < 1 || side > kMaxSpriteSide) return false;
    out = static_cast<int>(side);
    return true;
}

// Takes 64 as 64 by 64, or [64, 32] as width and height. A bad second element fails after width is
// already written, so the caller must drop the shape on false.
bool readSize(const Json& j, SpriteShape& s) {
    if (readSide(j, s.width)) {
        s.height = s.width;
        return true;
    }
    return j.is_array() && j.size() == 2 && readSide(j[0], s.width) && readSide(j[1], s.height);
}

// A number that fits the field; a value beyond its type's range is no value for it.
template <class T> bool readNumber(const Json& d, const char* key, T& out) {
    // A missing key counts as success and leaves the field's default in place. The range test
    // comes before the cast because converting an out-of-range double is undefined; for an int
    // field, 5.9 becomes 5.
    auto it = d.find(key);
    if (it == d.end()) return true;
    if (!it->is_number()) return false;
    const double v = it->get<double>();
    if (v < static_cast<double>(std::numeric_limits<T>::lowest()) ||
        v > static_cast<double>(std::numeric_limits<T>::max()))
        return false;
    out = static_cast<T>(v);
    return true;
}

std::string defaultIcon(const std::string& id) {
    // "icon-pause" gives "pause"; an id without the prefix is used whole.
    return id.rfind("icon-", 0) == 0 ? id.substr(5) : id;
}

bool readString(const Json& d, const char* key, std::string& out) {
    if (!d.contains(key)) return true;
    if (!d[key].is_string()) return false;
    out = d[key].get<std::string>();
    return true;
}

// Reads at most `cap` + 1 bytes: enough to tell an oversized file without holding all of it.
bool readCapped(const std::string& file, std::size_t cap, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    text.resize(cap + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // A file shorter than the buffer sets the end and fail flags, which is normal here, so only
    // bad() counts as a read error.
    return !in.bad();
}

// Every content folder's catalogue, merged: an entry of an earlier folder hides the same id of a later
// one, and a file sprite's path is relative to the folder whose catalogue names it.
struct Catalogue {
    ContentFolders content;
    bool read = false;
    std::string readError;
    std::map<std::string, std::pair<Json, std::string>> entries; // id -> description, folder

    void load() {
        // Set before the work starts, so a failed load is not tried again; readError stays and
        // answers every later request.
        read = true;
        auto files = content.findAll("ui/sprites.json");
        if (files.empty()) {
            readError = "sprite catalogue " + content.find("ui/sprites.json") + " cannot be read";
        } else {
            // Goes from the last folder to the first because merge overwrites: if both A and B
            // define "coin" and A comes first, B's entry goes in and A's then replaces it.
            for (auto file = files.rbegin(); file != files.rend() && readError.empty(); ++file)
                readError = merge(*file);
        }
        if (readError.empty()) return;
        // One unusable catalogue discards them all, including entries already merged from other
        // folders.
        entries.clear();
        Log::error(readError);
    }

    // The reason the catalogue cannot be used, empty when it is merged in.
    std::string merge(const std::string& file) {
        std::string text;
        if (!readCapped(file, kCatalogueLimits.maxBytes, text))
            return "sprite catalogue " + file + " cannot be read";
        std::string error;
        auto catalogue = parseJson(text, kCatalogueLimits, error);
        if (!catalogue) return "sprite catalogue " + file + " cannot be used: " + error;
        if (!catalogue->is_object()) return "sprite catalogue " + file + " is not a JSON object";
        // Cuts the known suffix, so "data/ui/sprites.json" leaves "data". This relies on findAll
        // returning paths that end in exactly that text.
        std::string folder = file.substr(0, file.size() - std::string("/ui/sprites.json").size());
        // An entry is replaced as a whole; fields of the hidden one are not combined with it.
        for (auto it = catalogue->begin(); it != catalogue->end(); ++it)
            entries[it.key()] = {it.value(), folder};
        return {};
    }
};

} // namespace

// Starts from SpriteShape's defaults and overwrites what the entry gives, stopping at the first
// invalid field. The order matters: kind is read first because it decides the default size and
// which later checks apply.
std::shared_ptr<Sprite> spriteFromJson(const std::string& id, const Json& d, const std::string& contentDir,
                                       std::string& error) {
    if (!d.is_object()) {
        error = "sprite '" + id + "': expected an object";
        return nullptr;
    }
    SpriteShape s;
    s.icon = defaultIcon(id);
    if (!readString(d, "kind", s.kind) || !readString(d, "icon", s.icon)) {
        error = "sprite '" + id + "': kind and icon are strings";
        return nullptr;
    }
    if (!kKinds.contains(s.kind)) {
        error = "sprite '" + id + "': unknown kind '" + s.kind + "'";
        return nullptr;
    }
    // Must come before "size" is read so that an explicit size wins; without one, these kinds are
    // 128 pixels square instead of the struct's 4.
    if (s.kind == "icon" || s.kind == "dot" || s.kind == "disc" || s.kind == "ring" || s.kind == "star")
        s.width = s.height = 128;
    if (d.contains("size") && !readSize(d["size"], s)) {
        error = "sprite '" + id + "': size must be a positive number or [w, h], at most " +
                std::to_string(kMaxSpriteSide) + " pixels";
        return nullptr;
    }
    if (!readNumber(d, "radius", s.radius) || !readNumber(d, "thickness", s.thickness) ||
        !readNumber(d, "points", s.points) || !readNumber(d, "inner", s.inner)) {
        error = "sprite '" + id + "': radius, thickness, points and inner are numbers";
        return nullptr;
    }
    if (s.kind == "star" && s.points > kMaxStarPoints) {
        error = "sprite '" + id + "': a star has at most " + std::to_string(kMaxStarPoints) + " points";
        return nullptr;
    }
    // Only icon sprites are checked, since s.icon also holds a name derived from the id for every
    // other kind.
    if (s.kind == "icon" && !isKnownIcon(s.icon)) {
        error = "sprite '" + id + "': unknown icon '" + s.icon + "'";
        return nullptr;
    }
    if (s.kind == "file") {
        if (!d.contains("path") || !d["path"].is_string()) {
            error = "sprite '" + id + "': a file sprite needs a path";
            return nullptr;
        }
        // The file is not opened here, so a missing PNG still yields a sprite and shows up as a
        // logged warning when image() is first called.
        s.path = contentDir + "/" + d["path"].get<std::string>();
    }
    return std::make_shared<Sprite>(id, std::move(s));
}

void addSpriteLoader(AssetStore& assets, ContentFolders content) {
    // Shared ownership keeps the catalogue alive as long as the loader, and copies of the lambda
    // use the same loaded entries.
    auto catalogue = std::make_shared<Catalogue>();
    catalogue->content = std::move(content);
    assets.addLoader<Sprite>(
        [catalogue](const std::string& id, std::string& error) -> std::shared_ptr<Sprite> {
            // Loading waits for the first sprite request, so registering the loader reads no
            // files.
            if (!catalogue->read) catalogue->load();
            if (!catalogue->readError.empty()) {
                error = catalogue->readError;
                return nullptr;
            }
            auto entry = catalogue->entries.find(id);
            if (entry == catalogue->entries.end()) {
                error = "sprite '" + id + "' is not in the sprite catalogue";
                return nullptr;
            }
            return spriteFromJson(id, entry->second.first, entry->second.second, error);
        });
}

} // namespace engine
