// Directory reading on top of the sorted listing of files/fileSystem.
#include "files/dir.h"

#include "files/fileSystem.h"

#include <algorithm>
#include <cstdio>

namespace amb {

// The open directory: its entries read at opening, and the reading position.
struct Dir::Handle {
    // These are read once, when the directory is opened. Changes on disk show only after rewind or
    // first.
    std::vector<std::string> entries;
    std::size_t position = 0;
    // A copy of the name that next returned most recently.
    std::string last;
};

namespace {

std::string normalise(std::string path)
{
    for (char& c : path)
        if (c == '\\')
            c = '/';
    // An empty path names no directory; it stays empty rather than become "/".
    if (!path.empty() && path.back() != '/')
        path.push_back('/');
    return path;
}

std::vector<std::string> entriesOf(const std::string& path)
{
    std::vector<std::string> names;
    // The success flag of readDirectory is not checked here.
    hidden::readDirectory(path, names);
    return names;
}

bool passes(const std::string& name, const std::string& filter)
{
    if (filter == "*.*" || filter == "*")
        return true;
    if (!filter.empty() && filter[0] == '*') {
        // n counts the characters after the '*'. Since compared never exceeds n, the '*' itself is
        // never compared.
        const std::size_t n = filter.size() - 1;
        // Backwards from the last characters; a shorter name passes when it
        // is the end of the filter's text.
        const std::size_t compared = std::min(n, name.size());
        // Example: filter "*.xml" and name "a.xml" give n = 4, so ".xml" is compared with ".xml"
        // and the name passes.
        return std::equal(name.end() - compared, name.end(), filter.end() - compared);
    }
    // Any '*' other than a leading one is literal, so "a*" passes only a name equal to "a*".
    return name == filter;
}

} // namespace

Dir::Dir(const std::string& path) : m_path(normalise(path)) { open(); }

// A copy re-reads the directory rather than sharing the handle, so it starts at the first entry
// whatever the other's position.
Dir::Dir(const Dir& other) : m_path(other.m_path) { open(); }

Dir& Dir::operator=(const Dir& other)
{
    // The handle is dropped before the path changes, so the reopen reads the new path.
    close();
    m_path = other.m_path;
    open();
    return *this;
}

Dir::~Dir() { close(); }

std::string Dir::name() const
{
    if (m_path.size() < 2)
        return std::string();
    // Example: "assets/moddable/" has size 16. The search from index 14 finds '/' at 6, so
    // substr(7, 8) gives "moddable". For "moddable/" no earlier '/' exists, so the result is
    // empty.
    std::size_t before = m_path.rfind('/', m_path.size() - 2);
    if (before == std::string::npos)
        return std::string();
    return m_path.substr(before + 1, m_path.size() - before - 2);
}

void Dir::open()
{
    auto handle = std::make_unique<Handle>();
    // On failure m_handle stays null, since callers reset it first. next then returns empty at
    // once.
    if (hidden::readDirectory(m_path, handle->entries))
        m_handle = std::move(handle);
}

void Dir::close() { m_handle.reset(); }

void Dir::rewind()
{
    close();
    open();
}

std::string Dir::first()
{
    // This re-reads the directory, so first always starts over.
    rewind();
    return next();
}

std::string Dir::next()
{
    if (!m_handle || m_handle->position >= m_handle->entries.size())
        return std::string();
    m_handle->last = m_handle->entries[m_handle->position++];
    return m_handle->last;
}

int Dir::count() const
{
    int n = 0;
    // This reads the directory afresh, so the reading position does not affect the count.
    for (const std::string& e : entriesOf(m_path))
        if (e != "." && e != "..")
            ++n;
    return n;
}

int Dir::size(const std::string& name) const
{
    std::string full = m_path + name;
    if (!fileExists(full))
        return 0;
    std::FILE* f = std::fopen(hidden::nativePath(full).c_str(), "rb");
    if (!f)
        return 0;
    int bytes = 0;
    // A failed seek leaves the size 0; otherwise ftell's offset at the end is the byte count.
    if (std::fseek(f, 0, SEEK_END) == 0)
        bytes = static_cast<int>(std::ftell(f));
    std::fclose(f);
    return bytes;
}

// The name is taken relative to m_path.
bool Dir::isdir(const std::string& name) const { return dirExists((m_path + name).c_str()); }

bool Dir::cd(const std::string& name)
{
    if (!isdir(name))
        return false;
    // m_path already ends in '/', so the result ends in exactly one '/'. rewind then reads the new
    // directory.
    m_path = normalise(m_path + name + "/");
    rewind();
    return true;
}

std::list<std::string> Dir::listfiles() const
{
    std::list<std::string> out;
    for (const std::string& e : entriesOf(m_path))
        if (!isdir(e))
            out.push_back(e);
    return out;
}

std::list<std::string> Dir::listdir() const
{
    std::list<std::string> out;
    for (const std::string& e : entriesOf(m_path))
        if (isdir(e))
            out.push_back(e);
    return out;
}

std::list<std::string> Dir::list() const
{
    std::vector<std::string> entries = entriesOf(m_path);
    return std::list<std::string>(entries.begin(), entries.end());
}

std::list<std::string> Dir::listFilesPath(
    const std::string& root, const std::vector<std::string>& filters, bool withPath, bool recursive)
{
    // Each pending directory carries the identities of the directories above
    // it, so that a symbolic link back to one of them is not entered again.
    struct Pending {
        std::string rel;
        std::vector<hidden::DirectoryId> above;
    };
    std::list<std::string> result;
    // The search starts at root itself, with no ancestors.
    std::vector<Pending> stack{{std::string(), {}}};
    while (!stack.empty()) {
        Pending current = std::move(stack.back());
        stack.pop_back();
        // Example: root "data" and rel "/sub" open "data/sub/".
        Dir dir(root + current.rel);

        hidden::DirectoryId id;
        // When the identity cannot be read, the directory is listed without the loop check.
        if (hidden::directoryId(dir.path(), id)) {
            if (std::find(current.above.begin(), current.above.end(), id) != current.above.end())
                continue;
            current.above.push_back(id);
        }

        for (const std::string& name : dir.listfiles()) {
            bool accepted =
                std::all_of(filters.begin(), filters.end(), [&](const std::string& f) { return passes(name, f); });
            if (accepted)
                result.push_back(withPath ? current.rel + "/" + name : name);
        }
        if (recursive)
            for (const std::string& name : dir.listdir())
                if (name != "." && name != "..")
                    stack.push_back({current.rel + "/" + name, current.above});
    }
    return result;
}

std::list<std::string> Dir::listFilesPath(const std::string& root) { return listFilesPath(root, {}, true, true); }

} // namespace amb
