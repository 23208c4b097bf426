/*
 * Keeps one table of layer names for the whole program, where the index is the layer number and an
 * empty string marks a free place. Entries are filled but not cleared, so an index stays valid
 * once given.
 */
#include "engine/core/layers.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, Layers::kCount>& names() {
    // Built on first use, so static initialisers elsewhere can already call in.
    static std::array<std::string, Layers::kCount> table = [] {
        std::array<std::string, Layers::kCount> t;
        t[0] = "Default";
        t[1] = "NoRayHits";
        return t;
    }();
    return table;
}

} // namespace

std::optional<int> Layers::fromName(std::string_view name) {
    auto& t = names();
    for (int i = 0; i < kCount; ++i)
        if (!t[i].empty() && t[i] == name) return i;
    return std::nullopt;
}

std::string_view Layers::name(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return names()[layer];
}

std::optional<int> Layers::declare(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // Looked up first, so declaring a name again returns its old index instead of taking another
    // place.
    if (auto known = fromName(name)) return known;
    auto& t = names();
    for (int i = 0; i < kCount; ++i) {
        if (!t[i].empty()) continue;
        t[i] = std::string(name);
        return i;
    }
    return std::nullopt;
}

std::uint32_t Layers::mask(std::initializer_list<std::string_view> names) {
    std::uint32_t bits = 0;
    for (std::string_view name : names)
        if (auto layer = fromName(name)) bits |= mask(*layer);
    return bits;
}

} // namespace engine
