#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Named layers, 32 of them. Two are built in ("Default" and "NoRayHits"); content declares the others
// by name, and each name keeps the index it was first given for the rest of the run.
class Layers {
  public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kNoRayHits = 1;

    static std::optional<int> fromName(std::string_view name);
    static std::string_view name(int layer);
    // The layer of that name, given the first free index when it is new; empty when all are taken.
    static std::optional<int> declare(std::string_view name);
    static std::uint32_t mask(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }
    // The mask of the named layers; a name that no content declared adds nothing.
    static std::uint32_t mask(std::initializer_list<std::string_view> names);
    // Ray casts see every layer but "NoRayHits".
    static constexpr std::uint32_t kDefaultRaycastMask = ~(1u << kNoRayHits);
};

} // namespace engine
