/*
 * Builds a per-process copy of the content in the temp directory and deletes it again.
 */
#include "tests/support/fixture_content.h"

#include <filesystem>
#include <unistd.h>

namespace crater::testing {

namespace fs = std::filesystem;

FixtureContent::FixtureContent(const std::string& name, const std::string& fixtures) {
    const fs::path source(CRATER_SOURCE_DIR);
    dir_ =
        (fs::temp_directory_path() / ("crater-" + name + "-content-" + std::to_string(::getpid()))).string();
    // Clears leftovers of an earlier process with the same id.
    fs::remove_all(dir_);
    fs::copy(source / "content", dir_, fs::copy_options::recursive);
    fs::copy(source / fixtures, dir_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

FixtureContent::~FixtureContent() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(dir_, ec);
}

} // namespace crater::testing
