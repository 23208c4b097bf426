// The sprite catalogue (ui/sprites.json) read from a content folder, then every entry it names drawn.
#include "engine/prefs/json_text.h"
#include "engine/ui/sprite_loader.h"
#include "fuzz/scratch_path.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// One content folder per process; the catalogue is rewritten for every input.
const fs::path& folder() {
    static const fs::path path = scratchPath("sprites");
    return path;
}

constexpr int kDrawnPixels = 64 * 64;

void check(bool ok) {
    if (!ok) std::abort();
}

// The ids to ask for: the catalogue's own keys when it reads as an object, and one it cannot have.
std::vector<std::string> idsIn(std::string_view text) {
    std::vector<std::string> ids{"no such sprite"};
    std::string error;
    auto doc = engine::parseJson(text, engine::JsonLimits{1u << 20, 16}, error);
    if (doc && doc->is_object())
        for (const auto& [key, value] : doc->items())
            ids.push_back(key);
    return ids;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fs::create_directories(folder() / "ui");
    {
        std::ofstream out(folder() / "ui" / "sprites.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::AssetStore assets;
    engine::addSpriteLoader(assets, folder().string());
    for (const auto& id : idsIn(text)) {
        std::string error;
        auto sprite = assets.get<engine::Sprite>(id, error);
        if (!sprite) {
            check(!error.empty());
            continue;
        }
        // Every sprite keeps to the bounds and draws a picture (a placeholder when its file is missing)
        // of a positive size. Only small ones are drawn, so an input of many big sprites stays quick.
        const engine::SpriteShape& shape = sprite->shape;
        check(shape.width >= 1 && shape.width <= engine::kMaxSpriteSide);
        check(shape.height >= 1 && shape.height <= engine::kMaxSpriteSide);
        if (shape.kind != "file" && shape.width * shape.height > kDrawnPixels) continue;
        const engine::ImageData& image = sprite->image();
        check(image.valid() && image.width > 0 && image.height > 0);
        check(sprite->aspect() > 0.0f);
    }
    return 0;
}
