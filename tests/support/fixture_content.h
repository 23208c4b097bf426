#pragma once

#include <string>

namespace crater::testing {

// A copy of the shipped content with a test folder's fixtures laid over it (a fixture file replaces the
// shipped one of the same path), so fixture scenes use the real templates. The copy goes with the object.
class FixtureContent {
  public:
    // `fixtures` is relative to the source tree; `name` tells the copies of different tests apart.
    FixtureContent(const std::string& name, const std::string& fixtures);
    ~FixtureContent();
    FixtureContent(const FixtureContent&) = delete;
    FixtureContent& operator=(const FixtureContent&) = delete;

    const std::string& dir() const { return dir_; }

  private:
    std::string dir_;
};

} // namespace crater::testing
