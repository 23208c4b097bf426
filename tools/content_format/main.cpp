// crater_content_format [--check] <file or folder>...: writes every JSON file named, or found under a
// folder named, in the canonical content form. With --check it changes nothing and lists the files that
// are not canonical (exit 1).
#include "tools/content_format/content_format.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A path that is not a folder comes back as it is, whatever its extension and even if it does not
// exist; handle then reports it when it cannot be read.
std::vector<fs::path> jsonFilesUnder(const fs::path& start) {
    if (!fs::is_directory(start)) return {start};
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(start))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Folder iteration has no defined order; sorting keeps the output the same between runs.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Changed means the text differed from its canonical form: rewritten normally, only reported with
// --check.
enum class Outcome { Canonical, Changed, Failed };

Outcome handle(const fs::path& path, bool check) {
    const auto text = readFile(path);
    if (!text) {
        std::cerr << "crater_content_format: cannot read " << path.string() << "\n";
        return Outcome::Failed;
    }
    std::string error;
    const auto canonical = content_format::format(*text, error);
    if (!canonical) {
        std::cerr << "crater_content_format: " << path.string() << ": " << error << "\n";
        return Outcome::Failed;
    }
    // A file that is already canonical is not opened for writing.
    if (*canonical == *text) return Outcome::Canonical;
    if (check) {
        std::cout << path.string() << " is not in canonical form\n";
        return Outcome::Changed;
    }
    // Opening with trunc empties the file at once, so this comes only after formatting has
    // succeeded.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << *canonical;
    if (!out) {
        std::cerr << "crater_content_format: cannot write " << path.string() << "\n";
        return Outcome::Failed;
    }
    std::cout << "formatted " << path.string() << "\n";
    return Outcome::Changed;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The option counts only as the first argument; anywhere else it is taken as a path.
    const bool check = !args.empty() && args.front() == "--check";
    if (check) args.erase(args.begin());
    if (args.empty()) {
        std::cerr << "usage: crater_content_format [--check] <file or folder>...\n";
        return 2;
    }
    bool failed = false;
    bool stale = false;
    for (const auto& arg : args) {
        for (const auto& file : jsonFilesUnder(arg)) {
            const Outcome outcome = handle(file, check);
            // A failure does not stop the loop, so one run reports on all the files.
            failed = failed || outcome == Outcome::Failed;
            stale = stale || outcome == Outcome::Changed;
        }
    }
    // A failed file gives exit 1 in both modes, while a file that differed does so only with
    // --check.
    if (failed) return 1;
    return check && stale ? 1 : 0;
}
