// A second directory lister: names below a directory that match any of a
// ';'-separated list of filters, with their path relative to it.
#pragma once

#include <string>
#include <vector>

#pragma GCC visibility push(default)
namespace amb {

namespace hidden {
struct DirectoryId;
}

class Directory {
public:
    explicit Directory(const std::string& path) : m_path(path) {}

    // Files (never directories) whose names pass one of the filters.
    std::vector<std::string> entryList(const std::string& filters, bool recursive);

    // Appends prefix + name for every passing file of dirPath, and lists each
    // sub-directory in place when recursive; prints a message when dirPath
    // cannot be opened.
    static void entryList(const std::string& dirPath, std::vector<std::string>& out,
        const std::vector<std::string>& filters, const std::string& prefix, bool recursive);

    // Compares each filter with the name from the end: a '*' or the whole
    // name matched accepts it. False without filters, true for an empty name.
    static bool correctName(const std::string& name, const std::vector<std::string>& filters);

private:
    static void entryList(const std::string& dirPath, std::vector<std::string>& out,
        const std::vector<std::string>& filters, const std::string& prefix, bool recursive,
        std::vector<hidden::DirectoryId>& above);

    std::string m_path;
};

} // namespace amb
#pragma GCC visibility pop
