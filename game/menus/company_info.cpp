/*
 * Picks between an app deep link and a web address for each network. The public methods return
 * silently when nothing is configured, and openPage makes the choice, logging a warning when an id
 * is malformed or no address is left. YouTube has no deep link here and goes straight to the web.
 */
#include "game/menus/company_info.h"

#include "engine/core/log.h"
#include "engine/device/device.h"

#include <algorithm>
#include <cctype>

namespace crater {

namespace {

// Absent and empty strings are treated alike, as not configured.
bool present(const std::optional<std::string>& value) {
    return value && !value->empty();
}

// Page and user ids are numbers; anything else would change the link the app is sent.
bool isNumericId(const std::optional<std::string>& id) {
    // This test must come first: it guards the dereference, and all_of would accept an empty
    // string.
    return present(id) &&
           std::all_of(id->begin(), id->end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

} // namespace

bool CompanyInfo::checkPackageAppIsPresent(const std::string& packageId) const {
    for (const std::string& installed : engine::Device::installedPackages())
        if (installed == packageId) return true;
    return false;
}

void CompanyInfo::openPage(const char* package, const std::optional<std::string>& id,
                           const std::string& deepLinkPrefix,
                           const std::optional<std::string>& webLink) const {
    if (checkPackageAppIsPresent(package) && present(id)) {
        if (isNumericId(id)) {
            engine::Device::openUrl(deepLinkPrefix + *id);
            return;
        }
        engine::Log::warning("Social page id is not a number: " + *id);
    }
    // Reached when the app is not installed, the id is absent or the id is not numeric.
    if (present(webLink)) {
        engine::Device::openUrl(*webLink);
        return;
    }
    engine::Log::warning(std::string("No web address for ") + package);
}

void CompanyInfo::LikeUsFaceBook() {
    if (!present(FacebookLink) && !present(FacebookPageNumber)) return;
    openPage("com.facebook.katana", FacebookPageNumber, "fb://page/", FacebookLink);
}

void CompanyInfo::LikeUsTwitter() {
    if (!present(TwitterLink) && !present(TwitterPageId)) return;
    openPage("com.twitter.android", TwitterPageId, "twitter://user?user_id=", TwitterLink);
}

void CompanyInfo::LikeUsYoutube() {
    if (present(YoutubeLink)) engine::Device::openUrl(*YoutubeLink);
}

} // namespace crater
