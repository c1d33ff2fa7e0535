// Directory reading over POSIX directory streams. Each open reads the whole
// listing and sorts it, so every listing and traversal order is the same on
// every machine.
#include "files/dir.h"

#include "files/fileSystem.h"

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>

namespace amb {

namespace hidden {

std::vector<std::string> readDirectory(const std::string& path, bool* opened)
{
    std::vector<std::string> names;
    DIR* d = opendir(nativePath(path.empty() ? std::string(".") : path).c_str());
    if (opened)
        *opened = d != nullptr;
    if (!d)
        return names;
    while (dirent* e = readdir(d))
        names.emplace_back(e->d_name);
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace hidden

struct Dir::Handle {
    std::vector<std::string> names;
    std::size_t next = 0;
};

namespace {

std::string normalise(const std::string& path)
{
    std::string p = hidden::nativePath(path);
    if (p.empty() || p.back() != '/')
        p += '/';
    return p;
}

bool isDirectory(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// "*" and "*.*" pass all; "*x" passes names ending in x (a name shorter than x
// passes when it is the end of x); any other filter only an equal name.
bool passes(const std::string& name, const std::string& filter)
{
    if (filter == "*" || filter == "*.*")
        return true;
    if (!filter.empty() && filter[0] == '*') {
        const std::string tail = filter.substr(1);
        const std::size_t n = std::min(tail.size(), name.size());
        return std::equal(tail.end() - n, tail.end(), name.end() - n);
    }
    return name == filter;
}

} // namespace

Dir::Dir(const std::string& path) : m_path(normalise(path)) { open(); }

Dir::Dir(const Dir& other) : m_path(other.m_path) { open(); }

Dir& Dir::operator=(const Dir& other)
{
    if (this != &other) {
        m_path = other.m_path;
        open();
    }
    return *this;
}

Dir::~Dir() = default;

void Dir::open()
{
    m_handle = std::make_unique<Handle>();
    m_handle->names = hidden::readDirectory(m_path);
}

std::string Dir::name() const
{
    // m_path always ends in '/'.
    const std::size_t end = m_path.size() - 1;
    if (end == 0)
        return std::string();
    const std::size_t slash = m_path.rfind('/', end - 1);
    if (slash == std::string::npos)
        return std::string();
    return m_path.substr(slash + 1, end - slash - 1);
}

void Dir::rewind() { open(); }

std::string Dir::first()
{
    rewind();
    return next();
}

std::string Dir::next()
{
    if (m_handle->next >= m_handle->names.size())
        return std::string();
    return m_handle->names[m_handle->next++];
}

int Dir::count() const
{
    int n = 0;
    for (const std::string& name : hidden::readDirectory(m_path))
        if (name != "." && name != "..")
            ++n;
    return n;
}

int Dir::size(const std::string& name) const
{
    std::FILE* f = std::fopen((m_path + name).c_str(), "rb");
    if (!f)
        return 0;
    long length = 0;
    if (std::fseek(f, 0, SEEK_END) == 0)
        length = std::ftell(f);
    std::fclose(f);
    return length > 0 ? static_cast<int>(length) : 0;
}

bool Dir::isdir(const std::string& name) const { return isDirectory(m_path + name); }

bool Dir::cd(const std::string& name)
{
    if (!isdir(name))
        return false;
    m_path = m_path + name + "/";
    open();
    return true;
}

std::list<std::string> Dir::listfiles() const
{
    std::list<std::string> out;
    for (const std::string& name : hidden::readDirectory(m_path))
        if (!isdir(name))
            out.push_back(name);
    return out;
}

std::list<std::string> Dir::listdir() const
{
    std::list<std::string> out;
    for (const std::string& name : hidden::readDirectory(m_path))
        if (isdir(name))
            out.push_back(name);
    return out;
}

std::list<std::string> Dir::list() const
{
    const std::vector<std::string> names = hidden::readDirectory(m_path);
    return std::list<std::string>(names.begin(), names.end());
}

std::list<std::string> Dir::listFilesPath(const std::string& root, const std::vector<std::string>& filters,
                                          bool withPath, bool recursive)
{
    std::list<std::string> out;
    std::vector<std::string> stack{std::string()};
    while (!stack.empty()) {
        const std::string rel = stack.back();
        stack.pop_back();
        const Dir dir(root + rel);
        for (const std::string& name : dir.listfiles()) {
            const bool accepted =
                std::all_of(filters.begin(), filters.end(), [&](const std::string& f) { return passes(name, f); });
            if (accepted)
                out.push_back(withPath ? rel + "/" + name : name);
        }
        if (recursive)
            for (const std::string& name : dir.listdir())
                if (name != "." && name != "..")
                    stack.push_back(rel + "/" + name);
    }
    return out;
}

std::list<std::string> Dir::listFilesPath(const std::string& root) { return listFilesPath(root, {}, true, true); }

} // namespace amb
