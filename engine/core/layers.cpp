#include "engine/core/layers.h"

#include <array>
#include <mutex>

namespace engine {
namespace {

std::array<std::string, 32>& names() {
    static std::array<std::string, 32> table = [] {
        std::array<std::string, 32> t;
        t[0] = "Default";
        t[1] = "TransparentFX";
        t[2] = "Ignore Raycast";
        t[4] = "Water";
        t[5] = "UI";
        return t;
    }();
    return table;
}

} // namespace

std::optional<int> Layers::fromName(std::string_view name) {
    auto& t = names();
    for (int i = 0; i < 32; ++i)
        if (!t[i].empty() && t[i] == name) return i;
    return std::nullopt;
}

std::string_view Layers::name(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return names()[layer];
}

void Layers::setName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) names()[layer] = std::move(name);
}

} // namespace engine
