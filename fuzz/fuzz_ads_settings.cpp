// The desktop ad networks' settings (ads.json) on arbitrary text.
#include "engine/ads/ad_settings.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// Whatever the file says, a network answers within the delay bound and fills a share of 0..1.
void checkNetwork(const engine::AdNetworkSettings& n) {
    check(n.fill >= 0.0 && n.fill <= 1.0);
    check(n.delay >= 0.0 && n.delay <= engine::AdSettings::kMaxDelay);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto settings =
        engine::AdSettings::parse(std::string_view(reinterpret_cast<const char*>(data), size), "ads.json");
    checkNetwork(settings.primary);
    checkNetwork(settings.secondary);
    return 0;
}
