// Filtered recursive listing on top of the sorted listing of files/fileSystem.
#include "files/directory.h"

#include "files/fileSystem.h"

#include <algorithm>
#include <cstdio>

namespace amb {

std::vector<std::string> Directory::entryList(const std::string& filters, bool recursive)
{
    std::vector<std::string> out;
    // Example: "*.xml;*.png" is split at ';' into two filters. The empty prefix makes every name
    // relative to m_path.
    entryList(m_path, out, splitString(filters, ';'), std::string(), recursive);
    return out;
}

void Directory::entryList(const std::string& dirPath, std::vector<std::string>& out,
    const std::vector<std::string>& filters, const std::string& prefix, bool recursive)
{
    // Each public call starts a fresh ancestor chain.
    std::vector<hidden::DirectoryId> above;
    entryList(dirPath, out, filters, prefix, recursive, above);
}

void Directory::entryList(const std::string& dirPath, std::vector<std::string>& out,
    const std::vector<std::string>& filters, const std::string& prefix, bool recursive,
    std::vector<hidden::DirectoryId>& above)
{
    std::vector<std::string> names;
    // On failure out is left unchanged.
    if (!hidden::readDirectory(dirPath, names)) {
        std::printf("Error: unable to open this directory : %s.\n", dirPath.c_str());
        return;
    }
    // A symbolic link back to a directory being listed would never end.
    hidden::DirectoryId id;
    // When the identity cannot be read, the directory is listed without the loop check and is not
    // pushed.
    bool known = hidden::directoryId(dirPath, id);
    if (known) {
        if (std::find(above.begin(), above.end(), id) != above.end())
            return;
        above.push_back(id);
    }

    for (const std::string& name : names) {
        if (name == "." || name == "..")
            continue;
        // dirPath is joined with "/", so one given with a trailing '/' yields a doubled separator
        // in full.
        const std::string full = dirPath + "/" + name;
        if (dirExists(full.c_str())) {
            if (recursive)
                entryList(full, out, filters, prefix + name + "/", recursive, above);
        } else if (correctName(name, filters)) {
            out.push_back(prefix + name);
        }
    }
    // The pop keeps sibling directories from being treated as ancestors, and happens only when the
    // identity was pushed.
    if (known)
        above.pop_back();
}

bool Directory::correctName(const std::string& name, const std::vector<std::string>& filters)
{
    if (filters.empty())
        return false;
    if (name.empty())
        return true;
    for (const std::string& filter : filters) {
        // Example: name "a.xml" and filter "*.xml" match l, m, x and '.', then meet '*' and
        // accept. The filter "xml" runs out first and fails. A '*' anywhere ends the comparison,
        // so "a*b" accepts "xb".
        std::size_t i = name.size();
        std::size_t j = filter.size();
        for (;;) {
            if (i == 0)
                return true; // the whole name compared
            if (j == 0)
                break; // the filter ran out first
            if (filter[j - 1] == '*')
                return true;
            if (filter[j - 1] != name[i - 1])
                break;
            --i;
            --j;
        }
    }
    return false;
}

} // namespace amb
