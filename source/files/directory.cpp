// The ';'-filter directory lister, over the sorted listing of files/dir.
#include "files/directory.h"

#include "files/dir.h"
#include "files/fileSystem.h"

#include <cstdio>

namespace amb {

std::vector<std::string> Directory::entryList(const std::string& filters, bool recursive) const
{
    std::vector<std::string> out;
    entryList(m_path, out, splitString(filters, ';'), std::string(), recursive);
    return out;
}

void Directory::entryList(const std::string& dirPath, std::vector<std::string>& out,
                          const std::vector<std::string>& filters, const std::string& prefix, bool recursive)
{
    bool opened = false;
    const std::vector<std::string> names = hidden::readDirectory(dirPath, &opened);
    if (!opened) {
        std::printf("Error: unable to open this directory : %s.\n", dirPath.c_str());
        return;
    }
    for (const std::string& name : names) {
        if (name == "." || name == "..")
            continue;
        const std::string full = dirPath + "/" + name;
        if (dirExists(full.c_str())) {
            if (recursive)
                entryList(full, out, filters, prefix + name + "/", recursive);
        } else if (correctName(name, filters)) {
            out.push_back(prefix + name);
        }
    }
}

bool Directory::correctName(const std::string& name, const std::vector<std::string>& filters)
{
    if (filters.empty())
        return false;
    if (name.empty())
        return true;
    for (const std::string& filter : filters) {
        std::size_t n = name.size();
        std::size_t f = filter.size();
        while (true) {
            if (n == 0)
                return true; // the whole name compared
            if (f == 0)
                break; // filter used up first
            if (filter[f - 1] == '*')
                return true;
            if (filter[f - 1] != name[n - 1])
                break;
            --n;
            --f;
        }
    }
    return false;
}

} // namespace amb
