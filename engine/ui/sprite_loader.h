#pragma once

#include "engine/data/asset_store.h"
#include "engine/data/content_folders.h"
#include "engine/data/load_context.h"
#include "engine/ui/sprite.h"

#include <memory>
#include <string>

namespace engine {

// Sprites come from the catalogues ui/sprites.json of the content folders: objects of id -> description,
// e.g. {"panel": {"kind": "rounded", "size": [128, 128], "radius": 24}, "icon-pause": {"kind": "icon"}}.
// "size" is one number (square) or [w, h]; an icon's name defaults to its id without "icon-"; a file's
// "path" is relative to the content folder of its catalogue. An id in an earlier folder's catalogue hides
// the same id in a later one. The catalogues are read once, on the first request; one that is too large
// or too deep is refused, with an error line, and no sprite loads.
void addSpriteLoader(AssetStore& assets, ContentFolders content);

// Pictures are drawn on the CPU and kept: a side past this would hold gigabytes.
inline constexpr int kMaxSpriteSide = 4096;
// A star's outline has two corners per point, each tested for every pixel.
inline constexpr int kMaxStarPoints = 64;

// One catalogue entry; null (with the reason in error) when the description is wrong.
std::shared_ptr<Sprite> spriteFromJson(const std::string& id, const Json& description,
                                       const std::string& contentDir, std::string& error);

} // namespace engine
