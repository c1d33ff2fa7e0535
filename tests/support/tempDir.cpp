// Scratch directories from mkdtemp: unique across the test programs that run side by side.
#include "tempDir.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

#include <stdlib.h>

namespace amb::test {

TempDir::TempDir()
{
    // mkdtemp replaces the trailing six X characters in place and needs a writable buffer, so the
    // pattern string itself becomes the created directory's path.
    std::string pattern = (std::filesystem::temp_directory_path() / "amb_test_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a directory from " + pattern);
    // m_path is set only after mkdtemp succeeds, so a failed constructor throws before any path is
    // held.
    m_path = pattern;
}

TempDir::~TempDir()
{
    // Removal errors go into this code instead of being thrown, so the destructor never throws.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempDir::path(const std::string& relative) const { return m_path + "/" + relative; }

std::string TempDir::write(const std::string& relative, const std::string& bytes) const
{
    const std::filesystem::path file = std::filesystem::path(m_path) / relative;
    // Without an error_code argument, create_directories throws if a parent cannot be made.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    // A failed open also leaves the stream failed, so this one check covers both opening and
    // writing.
    if (!out.flush())
        throw std::runtime_error("cannot write " + file.string());
    return file.string();
}

std::string TempDir::dir(const std::string& relative) const
{
    const std::filesystem::path d = std::filesystem::path(m_path) / relative;
    std::filesystem::create_directories(d);
    return d.string();
}

} // namespace amb::test
