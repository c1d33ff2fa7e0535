// A fresh directory under the system's temporary directory for one test, removed with the object.
#pragma once

#include <filesystem>
#include <string>

namespace amb::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory itself, without a final '/'.
    const std::string& path() const { return m_path; }
    // A path inside it; nothing is created.
    std::string path(const std::string& relative) const;
    // Writes bytes to a file inside it, making its directories; returns its path.
    std::string write(const std::string& relative, const std::string& bytes = "") const;
    // Makes a directory inside it (and its parents); returns its path.
    std::string dir(const std::string& relative) const;

private:
    std::string m_path;
};

} // namespace amb::test
