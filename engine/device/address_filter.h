#pragma once

#include <string_view>

namespace engine {

// Whether an address may be handed to the system's opener: only web links (http, https) and the social
// apps' own link schemes (fb, twitter), scheme in any case, followed by "//" and something more, with no
// spaces or control characters anywhere. Everything else (file:, javascript:, commands) is refused.
bool isOpenableAddress(std::string_view address);

} // namespace engine
