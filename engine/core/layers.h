#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Named layers, 32 of them. The built-in names come first; content may name the others.
class Layers {
  public:
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;

    static std::optional<int> fromName(std::string_view name);
    static std::string_view name(int layer);
    static void setName(int layer, std::string name);
    static std::uint32_t mask(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
    // Ray casts see every layer but "Ignore Raycast".
    static constexpr std::uint32_t kDefaultRaycastMask = ~(1u << kIgnoreRaycast);
};

} // namespace engine
