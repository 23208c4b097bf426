/*
 * Joins a relative path to each folder in list order and keeps those that name a regular file.
 */
#include "engine/data/content_folders.h"

#include <filesystem>

namespace engine {

ContentFolders::ContentFolders(std::string folder) : folders_{std::move(folder)} {}

ContentFolders::ContentFolders(std::vector<std::string> folders) : folders_(std::move(folders)) {}

std::string ContentFolders::find(const std::string& relative) const {
    auto found = findAll(relative);
    if (!found.empty()) return found.front();
    // With no folders at all, the relative path comes back unchanged.
    return folders_.empty() ? relative : folders_.front() + "/" + relative;
}

std::vector<std::string> ContentFolders::findAll(const std::string& relative) const {
    std::vector<std::string> found;
    for (const auto& folder : folders_) {
        std::string path = folder + "/" + relative;
        std::error_code ec;
        // Passing an error code makes a failed check count as absent instead of throwing.
        if (std::filesystem::is_regular_file(path, ec)) found.push_back(path);
    }
    return found;
}

} // namespace engine
