/*
 * Judges an address by its text alone, without opening or resolving it. The scheme is cut out,
 * lower-cased and looked up in a fixed list, and only then is the part after the colon checked.
 */
#include "engine/device/address_filter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {

constexpr std::array<std::string_view, 4> kAllowedSchemes = {"http", "https", "fb", "twitter"};

bool isSpaceOrControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Compared as unsigned, since bytes of 0x80 and up (UTF-8 text) would be negative in a signed
    // char and pass for control characters.
    return byte <= 0x20 || byte == 0x7f;
}

bool isSchemeChar(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) || c == '+' || c == '-' || c == '.';
}

std::string lowerScheme(std::string_view address) {
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    const std::string_view scheme = address.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(scheme.front()))) return {};
    if (!std::all_of(scheme.begin(), scheme.end(), isSchemeChar)) return {};
    std::string lower(scheme);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return lower;
}

} // namespace

bool isOpenableAddress(std::string_view address) {
    if (std::any_of(address.begin(), address.end(), isSpaceOrControl)) return false;
    const std::string scheme = lowerScheme(address);
    if (std::find(kAllowedSchemes.begin(), kAllowedSchemes.end(), scheme) == kAllowedSchemes.end())
        return false;
    const std::string_view rest = address.substr(scheme.size() + 1);
    return rest.size() > 2 && rest.starts_with("//");
}

} // namespace engine
