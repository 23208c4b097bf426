#pragma once

#include "engine/core/component.h"

#include <optional>
#include <string>

namespace crater {

// Opens the studio's social pages: in the network's own app when it is installed, else on the web.
class CompanyInfo : public engine::Component {
  public:
    std::optional<std::string> FacebookLink;
    std::optional<std::string> TwitterLink;
    std::optional<std::string> YoutubeLink;
    std::optional<std::string> FacebookPageNumber;
    std::optional<std::string> TwitterPageId;

    void LikeUsFaceBook();
    void LikeUsTwitter();
    void LikeUsYoutube();
    // Whether an app with exactly this package id is installed.
    bool checkPackageAppIsPresent(const std::string& packageId) const;

  private:
    // Opens the app's deep link when the app is installed and the id is usable, else the web address.
    void openPage(const char* package, const std::optional<std::string>& id,
                  const std::string& deepLinkPrefix, const std::optional<std::string>& webLink) const;
};

} // namespace crater
