// File and path helpers; files are opened through the C runtime.
#include "files/fileSystem.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace amb {

namespace {

// Deleter for FilePtr, so the stream is closed on every return path, including the one where
// openFile rejects a directory it already opened.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file; a directory counts as unopenable, as it does on
// Windows, where fopen refuses directories.
FilePtr openFile(const std::string& path, const char* mode)
{
    // The name is first passed through nativePath, so "maps\\a.txt" is opened as "maps/a.txt".
    FilePtr f(std::fopen(hidden::nativePath(path).c_str(), mode));
    if (!f)
        return nullptr;
    struct stat st;
    // fstat looks at the stream already open rather than looking the name up again; fopen can
    // succeed on a directory here, so a directory is closed by FilePtr and reported as nullptr.
    if (fstat(fileno(f.get()), &st) != 0 || S_ISDIR(st.st_mode))
        return nullptr;
    return f;
}

} // namespace

std::string toString(int value)
{
    // Any 32-bit int needs at most 11 characters plus the terminator.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d", value);
    return buf;
}

std::string toString(float value)
{
    // Enough room for the largest float written with "%f".
    char buf[64];
    // %f takes a double; 1.5f is written "1.500000".
    std::snprintf(buf, sizeof buf, "%f", static_cast<double>(value));
    return buf;
}

// Going through openFile means a directory or a file without read permission counts as not
// existing.
bool fileExists(const std::string& path) { return openFile(path, "r") != nullptr; }

std::string fileReadText(const std::string& path)
{
    std::string text;
    // The result is ignored: a file that cannot be opened and an empty file both give "".
    hidden::readTextFile(path, text);
    return text;
}

std::string filenamePath(std::string path)
{
    // Separators are normalised before the search, so "a\\b\\c.txt" gives "a/b/".
    for (char& c : path)
        if (c == '\\')
            c = '/';
    std::size_t slash = path.rfind('/');
    // A bare name such as "c.txt" gives "", not ".".
    if (slash == std::string::npos)
        return std::string();
    // The trailing '/' is kept so a name can be appended directly.
    return path.substr(0, slash + 1);
}

std::string filenameName(const std::string& path)
{
    // Both separators count and nothing is rewritten: "a/b\\c" gives "c".
    std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos)
        return path;
    return path.substr(slash + 1);
}

std::string filenameExtension(const std::string& path)
{
    // Dots in folder names count too: "dir.v2/file" gives "v2/file".
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return std::string();
    return path.substr(dot + 1);
}

bool dirExists(const char* path)
{
    struct stat st;
    // A null path is false; stat follows links, so a link to a folder counts as a folder.
    return path && stat(hidden::nativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> splitString(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // Each separator closes a piece: "a,,b" gives "a", "", "b".
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == separator) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // The piece after the last separator is added unless the text ends on one: "a,b," gives "a",
    // "b"; "," gives one ""; "" gives one "".
    if (text.empty() || text.back() != separator)
        pieces.push_back(text.substr(start));
    return pieces;
}

namespace hidden {

std::string nativePath(const std::string& path)
{
    std::string p = path;
    for (char& c : p)
        if (c == '\\')
            c = '/';
    return p;
}

bool readTextFile(const std::string& path, std::string& out)
{
    FilePtr f = openFile(path, "rb");
    if (!f)
        return false;
    std::string bytes;
    // fread returning 0 ends the loop both at end of file and on an error.
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0)
        bytes.append(buf, n);

    std::string text;
    text.reserve(bytes.size());
    // Only a CR directly followed by LF is dropped: "a\r\nb\r" gives "a\nb\r".
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            text.push_back(bytes[i]);
    // out is assigned only after the whole file is read and converted.
    out = std::move(text);
    return true;
}

bool readDirectory(const std::string& path, std::vector<std::string>& names)
{
    DIR* dir = opendir(nativePath(path).c_str());
    if (!dir)
        return false;
    std::vector<std::string> entries;
    // readdir's order depends on the file system, which is why the names are sorted below.
    while (const dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        // "." and ".." are taken out here and put back at the front after sorting, so they lead
        // whatever their sort key.
        if (name != "." && name != "..")
            entries.push_back(std::move(name));
    }
    closedir(dir);

    // NTFS keeps names ordered by their upper-case form; ties (names that
    // differ only in case, possible here) fall back to the bytes.
    auto upper = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
    // Case-folded comparison: "abc" sorts before "ABD" (C < D), and "a" before "B".
    std::sort(entries.begin(), entries.end(), [&](const std::string& a, const std::string& b) {
        std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            int ca = upper(static_cast<unsigned char>(a[i]));
            int cb = upper(static_cast<unsigned char>(b[i]));
            if (ca != cb)
                return ca < cb;
        }
        // With one name a prefix of the other's folded form, the shorter comes first: "ab" before
        // "abc".
        if (a.size() != b.size())
            return a.size() < b.size();
        // Same folded form and length: plain byte order, so "ABC" precedes "abc"; this keeps the
        // ordering strict for std::sort.
        return a < b;
    });

    names.clear();
    // Two extra slots for "." and "..".
    names.reserve(entries.size() + 2);
    names.push_back(".");
    names.push_back("..");
    names.insert(names.end(), std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
    return true;
}

bool directoryId(const std::string& path, DirectoryId& id)
{
    struct stat st;
    // stat follows links, so a link to a folder yields the folder's own device and inode.
    if (stat(nativePath(path).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    id.device = static_cast<std::uint64_t>(st.st_dev);
    id.inode = static_cast<std::uint64_t>(st.st_ino);
    return true;
}

} // namespace hidden

} // namespace amb
