// The remote configuration document on arbitrary text.
#include "game/startup/remote_data.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto doc = crater::Data::fromJson(std::string_view(reinterpret_cast<const char*>(data), size), error);
    // Refused text must come with a message. A document that was read is dropped without further
    // checks.
    if (!doc && error.empty()) std::abort();
    return 0;
}
