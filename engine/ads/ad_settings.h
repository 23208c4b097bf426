#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How one desktop ad network behaves.
struct AdNetworkSettings {
    double fill = 1.0;                // share of loads that bring an ad, 0..1
    double delay = 0.5;               // seconds from a load request to its answer
    std::vector<std::string> failing; // ad unit / placement ids whose loads always fail
};

// The desktop ad networks' settings, from ads.json in the data folder:
//   {"fill": 1.0, "delay": 0.5,
//    "primary": {"fill": 0.5, "delay": 0.2, "fail": ["unit-id"]},
//    "secondary": {"fail": ["Rewarded_Android"], "initError": "reason"}}
// Top-level "fill" and "delay" apply to both networks unless a network sets its own. A secondary
// "initError" makes its initialisation fail with that message.
struct AdSettings {
    AdNetworkSettings primary;
    AdNetworkSettings secondary;
    std::optional<std::string> secondaryInitError;

    static constexpr double kMaxDelay = 60.0;
    static constexpr float kRewardedSeconds = 5.0f;
    // Fill is drawn from one fixed sequence, so two runs with the same settings fill the same loads.
    static constexpr unsigned kFillSeed = 20260101;

    // Defaults when the file is absent; a file that cannot be read is logged and gives the defaults;
    // a member of the wrong kind is logged and keeps its default.
    static AdSettings load(const std::string& dataFolder);
    static AdSettings parse(std::string_view text, const std::string& source);
};

} // namespace engine
