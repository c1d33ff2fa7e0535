// A directory read entry by entry, with listings and a recursive file search
// with name filters (the assets loader finds its definition files with it).
// Entries come sorted by name, as the Windows listings the data relies on do.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace amb {

class Dir {
public:
    explicit Dir(const std::string& path);
    Dir(const Dir& other);
    Dir& operator=(const Dir& other);
    ~Dir();

    // The path with '/' separators and a final '/'.
    const std::string& path() const { return m_path; }
    // The last component; empty when the path has only one.
    std::string name() const;

    void rewind();
    std::string first();
    // The next entry's name ("." and ".." included), empty at the end.
    std::string next();

    // Entries other than "." and "..".
    int count() const;
    // Length in bytes of the file path() + name; 0 when it cannot be opened.
    int size(const std::string& name) const;
    bool isdir(const std::string& name) const;
    // Enters the sub-directory name when there is one.
    bool cd(const std::string& name);

    std::list<std::string> listfiles() const;
    std::list<std::string> listdir() const;
    std::list<std::string> list() const;

    // Files below root that pass every filter ("*" and "*.*" pass all, "*x"
    // names ending in x, others the exact name); sub-directories depth-first,
    // the last-listed first, after the files of their parent.
    static std::list<std::string> listFilesPath(const std::string& root, const std::vector<std::string>& filters,
                                                bool withPath, bool recursive);
    static std::list<std::string> listFilesPath(const std::string& root);

private:
    struct Handle;
    void open();

    std::string m_path;
    std::unique_ptr<Handle> m_handle;
};

namespace hidden {
// Every entry name of a directory ("." and ".." included), sorted; empty when
// it cannot be opened.
std::vector<std::string> readDirectory(const std::string& path, bool* opened = nullptr);
} // namespace hidden

} // namespace amb
