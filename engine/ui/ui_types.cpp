/*
 * Reads fill modes and text alignments from their names or indices. Both types share the same
 * templates over a table of names: byName searches it, readEnum takes JSON text or an integer, and
 * nameList joins the names for error messages and for kindName.
 */
#include "engine/ui/ui_types.h"

#include <array>

namespace engine {

namespace {

// byName casts a name's position to the enumeration, so the order here must follow the
// enumerators' values.
constexpr std::array<std::string_view, 4> kFillNames = {"None", "Horizontal", "Vertical", "Radial"};
constexpr std::array<std::string_view, 9> kAlignNames = {
    "TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom", "BottomRight"};

template <class E, std::size_t N>
std::optional<E> byName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

template <std::size_t N> std::string nameList(const std::array<std::string_view, N>& names) {
    std::string list;
    for (auto n : names)
        list += (list.empty() ? "" : ", ") + std::string(n);
    return list;
}

// An enumeration from its name or its index.
template <class E, std::size_t N>
bool readEnum(const Json& j, E& out, LoadContext& ctx, const std::array<std::string_view, N>& names) {
    std::optional<E> value;
    // Names match exactly, case included. An index must be below N: 8 reads as the last alignment,
    // 9 is an error.
    if (j.is_string())
        value = byName<E>(names, j.get<std::string>());
    else if (j.is_number_integer() && j.get<int>() >= 0 && j.get<std::size_t>() < N)
        value = static_cast<E>(j.get<int>());
    if (!value) {
        ctx.error("expected one of " + nameList(names));
        return false;
    }
    // Written only on success, so a failed read leaves the caller's value.
    out = *value;
    return true;
}

} // namespace

std::optional<FillMode> fillModeFromName(std::string_view name) {
    return byName<FillMode>(kFillNames, name);
}
std::optional<TextAlign> textAlignFromName(std::string_view name) {
    return byName<TextAlign>(kAlignNames, name);
}

bool readValue(const Json& j, FillMode& out, LoadContext& ctx) {
    return readEnum(j, out, ctx, kFillNames);
}
bool readValue(const Json& j, TextAlign& out, LoadContext& ctx) {
    return readEnum(j, out, ctx, kAlignNames);
}

std::string kindName(const FillMode*) {
    return "one of " + nameList(kFillNames);
}
std::string kindName(const TextAlign*) {
    return "one of " + nameList(kAlignNames);
}

} // namespace engine
