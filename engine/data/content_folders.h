#pragma once

#include <string>
#include <vector>

namespace engine {

// The folders content is looked up in, in order: a game's own folder first, then the folder the
// games share. A file in an earlier folder hides the same file in a later one.
class ContentFolders {
  public:
    ContentFolders() = default;
    // One folder, as tests and tools that keep all their content in one place use it.
    ContentFolders(std::string folder);
    ContentFolders(const char* folder) : ContentFolders(std::string(folder)) {}
    explicit ContentFolders(std::vector<std::string> folders);

    // The first folder's file of that relative path that exists; the first folder's path when none does,
    // so that an error line names where the file was expected.
    std::string find(const std::string& relative) const;
    // Every folder's file of that relative path that exists, the first folder's first.
    std::vector<std::string> findAll(const std::string& relative) const;
    const std::vector<std::string>& folders() const { return folders_; }

  private:
    std::vector<std::string> folders_;
};

} // namespace engine
