// A directory opened for reading entry by entry, with listings and a recursive
// file search with name filters (how the definition files are found).
// Entries come in Windows order: ".", "..", then sorted by name ignoring case.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#pragma GCC visibility push(default)
namespace amb {

class Dir {
public:
    // '\' becomes '/', and the path ends with '/'.
    explicit Dir(const std::string& path);
    Dir(const Dir& other);
    Dir& operator=(const Dir& other);
    ~Dir();

    const std::string& path() const { return m_path; }
    // The last component: moddable for assets/moddable/, empty for moddable/.
    std::string name() const;

    void rewind();
    std::string first();
    // The next entry name, or an empty string at the end.
    std::string next();

    // Entries other than "." and "..".
    int count() const;
    // Bytes of the file path + name; 0 when it cannot be opened.
    int size(const std::string& name) const;
    bool isdir(const std::string& name) const;
    // Enters the sub-directory name; false, changing nothing, when it is none.
    bool cd(const std::string& name);

    std::list<std::string> listfiles() const;
    std::list<std::string> listdir() const; // "." and ".." included
    std::list<std::string> list() const;

    // Files below root that pass every filter ("*.*" and "*" pass all, "*x"
    // passes names ending in x, any other filter only the equal name), as
    // "/sub/name" when withPath, else bare; each directory's files before its
    // sub-directories, the last-listed sub-directory first.
    static std::list<std::string> listFilesPath(
        const std::string& root, const std::vector<std::string>& filters, bool withPath, bool recursive);
    static std::list<std::string> listFilesPath(const std::string& root);

private:
    struct Handle;

    void open();
    void close();

    std::string m_path;
    std::unique_ptr<Handle> m_handle;
};

} // namespace amb
#pragma GCC visibility pop
