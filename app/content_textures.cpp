/*
 * Finds texture names by walking the JSON of the scene and template files directly, without
 * loading a scene. texturesNamedIn lists the files, collectFile parses each one and collect
 * descends into the parsed tree. All of them append to one shared vector, so a name seen in an
 * earlier file is not repeated by a later one.
 */
#include "app/content_textures.h"

#include "engine/prefs/json_text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace crater {
namespace {

void collect(const nlohmann::ordered_json& node, std::vector<std::string>& out) {
    if (node.is_array()) {
        for (const auto& item : node)
            collect(item, out);
        return;
    }
    if (!node.is_object()) return;
    for (const auto& [key, value] : node.items()) {
        if (key == "texture" && value.is_string()) {
            const auto& spec = value.get_ref<const std::string&>();
            if (!spec.empty() && std::find(out.begin(), out.end(), spec) == out.end()) out.push_back(spec);
            continue;
        }
        collect(value, out);
    }
}

// A file that cannot be read adds nothing: the loader reports it when the scene loads.
void collectFile(const std::filesystem::path& file, std::vector<std::string>& out) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (auto document = engine::parseJson(text.str(), engine::JsonLimits{}, error)) collect(*document, out);
}

} // namespace

std::vector<std::string> texturesNamedIn(const engine::ContentFolders& folders) {
    std::vector<std::string> specs;
    for (const std::string& folder : folders.folders())
        for (const char* kind : {"scenes", "templates"}) {
            // With an error code the iterator comes out empty for a missing folder instead of
            // throwing, so a content folder may lack either kind.
            std::error_code ec;
            std::vector<std::filesystem::path> files;
            for (const auto& entry :
                 std::filesystem::directory_iterator(std::filesystem::path(folder) / kind, ec))
                if (entry.path().extension() == ".json") files.push_back(entry.path());
            // Directory order is unspecified; sorting keeps the order of names the same from one
            // machine to the next.
            std::sort(files.begin(), files.end());
            for (const auto& file : files)
                collectFile(file, specs);
        }
    return specs;
}

} // namespace crater
