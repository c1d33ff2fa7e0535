// Small file and path helpers of the engine: test and read files, take paths
// apart, split filter lists, and turn numbers into text.
// Paths use '/' as separator; a '\' is accepted wherever a path is opened.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#pragma GCC visibility push(default)
namespace amb {

// "%d" and "%f" (six decimals).
std::string toString(int value);
std::string toString(float value);

// True when the file can be opened for reading (directories cannot).
bool fileExists(const std::string& path);

// The whole file as text, each CR LF read as LF; empty when it cannot be opened.
std::string fileReadText(const std::string& path);

// Up to and including the last separator, with every '\' turned into '/'.
std::string filenamePath(std::string path);
// After the last '/' or '\'; the whole path when there is neither.
std::string filenameName(const std::string& path);
// After the last '.' of the whole path; empty when there is none.
std::string filenameExtension(const std::string& path);

bool dirExists(const char* path);

// Pieces between separators, empty ones included; a trailing separator adds no
// empty last piece, and an empty text gives one empty piece.
std::vector<std::string> splitString(const std::string& text, char separator);

namespace hidden {

// The path with every '\' turned into '/', as the system expects it.
std::string nativePath(const std::string& path);

// Reads a whole file in binary and drops the CR of each CR LF pair, as a
// Windows text-mode read would. False (out untouched) when it cannot be opened.
bool readTextFile(const std::string& path, std::string& out);

// The entry names of a directory in the order Windows lists them: "." and
// "..", then the names sorted case-insensitively. Definition numbering and
// sprite order follow this order, so it must not depend on the file system.
// False (names untouched) when the directory cannot be opened.
bool readDirectory(const std::string& path, std::vector<std::string>& names);

// Identity of a directory on its device, to recognise a directory reached
// again through a symbolic link.
struct DirectoryId {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const DirectoryId&) const = default;
};
bool directoryId(const std::string& path, DirectoryId& id);

} // namespace hidden

} // namespace amb
#pragma GCC visibility pop
