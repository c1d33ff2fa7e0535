// A second directory lister, with ';'-separated name filters matched from the
// end of the name; the texture packer's folder constructor lists sheets with it.
#pragma once

#include <string>
#include <vector>

namespace amb {

class Directory {
public:
    explicit Directory(const std::string& path) : m_path(path) {}

    const std::string& path() const { return m_path; }

    // Files below the path that a filter accepts, as paths relative to it.
    std::vector<std::string> entryList(const std::string& filters, bool recursive) const;

    // Appends prefix + name of every accepted file of dirPath; sub-directories
    // (when recursive) are listed where they come, never listed themselves.
    static void entryList(const std::string& dirPath, std::vector<std::string>& out,
                          const std::vector<std::string>& filters, const std::string& prefix, bool recursive);

    // Compares each filter with the name from the end: a '*' reached, or the
    // whole name compared, accepts. False with no filters; true for an empty name.
    static bool correctName(const std::string& name, const std::vector<std::string>& filters);

private:
    std::string m_path;
};

} // namespace amb
