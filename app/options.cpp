/*
 * Turns command line arguments into Options, starting from the defaults in the struct.
 * parseOptions walks the arguments once, pulling values with its next helper and checking them
 * with the small functions above it; a repeated option keeps its last value. The first problem
 * ends parsing with a message in error and no options at all.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>

namespace crater {
namespace {

// Finite numbers only, as in a script: "inf", "nan" or 1e308 seconds would never end a run.
bool toDouble(const std::string& s, double& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be used up, so 2.5 passes but 2.5s does not; an empty string fails with
    // an error code.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

bool toInt(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool toSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    // 1280x720 splits at the first x into 1280 and 720. A second x stays in the height part, which
    // toInt then refuses.
    return x != std::string::npos && toInt(s.substr(0, x), w) && toInt(s.substr(x + 1), h) && w > 0 && h > 0;
}

// The clock adds 1/fps per frame; far past this it would stop moving, and no run is meant to last longer.
constexpr double kMaxSeconds = 1e9;

} // namespace

bool isGameName(const std::string& name) {
    return name == "planets" || name == "escape";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the following argument as the value and moves i onto it, so that the loop does not
        // read it as an option.
        auto next = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--game") {
            if (!next(v) || !isGameName(v)) {
                // next has already set a message if the value was missing, and that one is kept.
                // This needs error to be empty when parseOptions is called.
                error = error.empty() ? "--game needs planets or escape" : error;
                return std::nullopt;
            }
            o.game = v;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            if (!next(o.dataDir)) return std::nullopt;
        } else if (a == "--seconds") {
            double s = 0;
            if (!next(v) || !toDouble(v, s) || s < 0 || s > kMaxSeconds) {
                error = error.empty() ? "--seconds needs a number of seconds from 0 to 1e9" : error;
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--fps") {
            if (!next(v) || !toInt(v, o.fps) || o.fps <= 0 || o.fps > 1000) {
                error = error.empty() ? "--fps needs a frame rate from 1 to 1000" : error;
                return std::nullopt;
            }
        } else if (a == "--script") {
            if (!next(o.scriptFile)) return std::nullopt;
        } else if (a == "--size") {
            if (!next(v) || !toSize(v, o.width, o.height)) {
                error = error.empty() ? "--size needs WIDTHxHEIGHT" : error;
                return std::nullopt;
            }
        } else if (a == "--config-url") {
            // Read into a plain string first because configUrl is optional: left unset, it stays
            // distinct from an empty value.
            std::string url;
            if (!next(url)) return std::nullopt;
            o.configUrl = url;
        } else if (a == "--screenshot-at") {
            double s = 0;
            // The order of the tests matters: the seconds are taken first, then the file, as in
            // --screenshot-at 3 shot.png.
            if (!next(v) || !toDouble(v, s) || !next(o.screenshotFile)) {
                error = error.empty() ? "--screenshot-at needs seconds and a file" : error;
                return std::nullopt;
            }
            o.screenshotAt = s;
        } else if (a == "--scene") {
            if (!next(o.firstScene)) return std::nullopt;
        } else if (a == "--content-dir") {
            if (!next(o.contentDir)) return std::nullopt;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

} // namespace crater
