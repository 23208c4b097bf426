#include "engine/ui/sprite_loader.h"

#include "engine/ui/icon_images.h"

#include <fstream>
#include <map>
#include <set>

namespace engine {

namespace {

const std::set<std::string, std::less<>> kKinds = {"solid", "rounded", "dot",  "disc",
                                                   "ring",  "star",    "icon", "file"};

bool readSize(const Json& j, SpriteShape& s) {
    if (j.is_number_integer() && j.get<int>() > 0) {
        s.width = s.height = j.get<int>();
        return true;
    }
    if (j.is_array() && j.size() == 2 && j[0].is_number_integer() && j[1].is_number_integer() &&
        j[0].get<int>() > 0 && j[1].get<int>() > 0) {
        s.width = j[0].get<int>();
        s.height = j[1].get<int>();
        return true;
    }
    return false;
}

template <class T> bool readNumber(const Json& d, const char* key, T& out) {
    if (!d.contains(key)) return true;
    if (!d[key].is_number()) return false;
    out = d[key].get<T>();
    return true;
}

std::string defaultIcon(const std::string& id) {
    return id.rfind("icon-", 0) == 0 ? id.substr(5) : id;
}

bool readString(const Json& d, const char* key, std::string& out) {
    if (!d.contains(key)) return true;
    if (!d[key].is_string()) return false;
    out = d[key].get<std::string>();
    return true;
}

// Every content folder's catalogue, merged: an entry of an earlier folder hides the same id of a later
// one, and a file sprite's path is relative to the folder whose catalogue names it.
struct Catalogue {
    ContentFolders content;
    bool read = false;
    std::string readError;
    std::map<std::string, std::pair<Json, std::string>> entries; // id -> description, folder

    void load() {
        read = true;
        auto files = content.findAll("ui/sprites.json");
        if (files.empty()) {
            readError = "sprite catalogue " + content.find("ui/sprites.json") + " cannot be read";
            return;
        }
        for (auto file = files.rbegin(); file != files.rend(); ++file)
            if (!merge(*file)) return;
    }

    bool merge(const std::string& file) {
        std::ifstream in(file);
        Json catalogue = Json::parse(in, nullptr, false);
        if (catalogue.is_discarded() || !catalogue.is_object()) {
            readError = "sprite catalogue " + file + " is not a JSON object";
            entries.clear();
            return false;
        }
        std::string folder = file.substr(0, file.size() - std::string("/ui/sprites.json").size());
        for (auto it = catalogue.begin(); it != catalogue.end(); ++it)
            entries[it.key()] = {it.value(), folder};
        return true;
    }
};

} // namespace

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
    if (s.kind == "icon" || s.kind == "dot" || s.kind == "disc" || s.kind == "ring" || s.kind == "star")
        s.width = s.height = 128;
    if (d.contains("size") && !readSize(d["size"], s)) {
        error = "sprite '" + id + "': size must be a positive number or [w, h]";
        return nullptr;
    }
    if (!readNumber(d, "radius", s.radius) || !readNumber(d, "thickness", s.thickness) ||
        !readNumber(d, "points", s.points) || !readNumber(d, "inner", s.inner)) {
        error = "sprite '" + id + "': radius, thickness, points and inner are numbers";
        return nullptr;
    }
    if (s.kind == "icon" && !isKnownIcon(s.icon)) {
        error = "sprite '" + id + "': unknown icon '" + s.icon + "'";
        return nullptr;
    }
    if (s.kind == "file") {
        if (!d.contains("path") || !d["path"].is_string()) {
            error = "sprite '" + id + "': a file sprite needs a path";
            return nullptr;
        }
        s.path = contentDir + "/" + d["path"].get<std::string>();
    }
    return std::make_shared<Sprite>(id, std::move(s));
}

void addSpriteLoader(AssetStore& assets, ContentFolders content) {
    auto catalogue = std::make_shared<Catalogue>();
    catalogue->content = std::move(content);
    assets.addLoader<Sprite>(
        [catalogue](const std::string& id, std::string& error) -> std::shared_ptr<Sprite> {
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
