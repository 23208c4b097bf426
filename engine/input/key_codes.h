#pragma once

#include <optional>
#include <string_view>

// Key codes fed to InputState::keyDown/keyUp. The values are the window library's own key codes
// (letters are their lower-case ASCII code), so the window passes the codes of its events through.
namespace engine::keys {

inline constexpr int Backspace = 8;
inline constexpr int Return = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int A = 'a';
inline constexpr int D = 'd';
inline constexpr int S = 's';
inline constexpr int W = 'w';
inline constexpr int Right = 0x4000004F;
inline constexpr int Left = 0x40000050;
inline constexpr int Down = 0x40000051;
inline constexpr int Up = 0x40000052;

// The code of a key by the name scripts give it ("W", "A", "S", "D", "Up", "Down", "Left", "Right",
// "Space", "Escape"); nullopt for any other name.
inline std::optional<int> fromName(std::string_view name) {
    struct Named {
        std::string_view name;
        int code;
    };
    static constexpr Named kNamed[] = {{"W", W},         {"A", A},          {"S", S},       {"D", D},
                                       {"Up", Up},       {"Down", Down},    {"Left", Left}, {"Right", Right},
                                       {"Space", Space}, {"Escape", Escape}};
    for (const auto& k : kNamed)
        if (k.name == name) return k.code;
    return std::nullopt;
}

} // namespace engine::keys
