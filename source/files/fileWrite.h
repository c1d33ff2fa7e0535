// Files written so that nothing outside their folder is ever touched and no reader meets half a
// file: each is made fresh under a name of its own (a link found at that name is never followed),
// written whole, flushed to the disk, and only then renamed into place. Save folders are copied,
// unpacked and synced by other tools, so they may hold links the program did not make.
#pragma once

#include "files/fileAccess.h"

#include <cstddef>
#include <functional>
#include <string>

#pragma GCC visibility push(default)
namespace amb {

// A file created where nothing was, open for writing until finished or dropped.
class NewFile {
public:
    NewFile() = default;
    // A file not finished is closed and removed.
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Creates path, never through a link. A plain file already at path is taken for what an
    // earlier write under this very name left and removed first; anything else there (a link, a
    // folder) is not this program's and makes create fail. False with error naming path.
    bool create(const std::string& path, std::string& error);
    // False once any write failed (the error is told by finish).
    bool write(const void* data, std::size_t size);
    // Flushes the bytes to the disk and closes; false with error set, the file then removed.
    bool finish(std::string& error);
    const std::string& path() const { return m_path; }
    // The file as finish left it: any name it gets keeps this identity until it is written again.
    const FileIdentity& identity() const { return m_identity; }

private:
    void drop();

    int m_fd = -1;
    int m_writeError = 0;
    std::string m_path;
    FileIdentity m_identity;
};

// Creates file at path, fill writes its bytes, and finish flushes it. False with error naming the
// file (a failed write's own reason, a full disk say) and the file removed, when any step failed.
bool fillNewFile(NewFile& file, const std::string& path, const std::function<bool(NewFile&)>& fill, std::string& error);

// Writes path whole: fill writes the bytes into a NewFile at temporary, which is flushed, renamed
// onto path (a link at path is replaced, not followed) and the folder flushed; without replace,
// anything at path makes it fail instead. False with error naming the file, path as it was and
// temporary gone, when any step failed.
bool writeFileWhole(const std::string& path, const std::string& temporary, const std::function<bool(NewFile&)>& fill,
    std::string& error, bool replace = true);
bool writeFileWhole(const std::string& path, const std::string& temporary, const void* data, std::size_t size,
    std::string& error, bool replace = true);

// Gives the file at from the name to, only where nothing is at to: nothing is ever replaced.
// False, errno EEXIST, when to is taken (a link, even a dangling one, takes a name).
bool renameFresh(const std::string& from, const std::string& to);
// The file at path is a plain file holding exactly these bytes. followLink: a link leading to a
// plain file is read through; otherwise a link holds nothing. A FIFO or a device is never opened.
bool fileHolds(const std::string& path, const void* data, std::size_t size, bool followLink);

// "<path><label><process id>": a name of this process's own beside path.
std::string processTemporary(const std::string& path, const std::string& label);

// The entry itself is a symbolic link (whether or not it leads anywhere).
bool isLink(const std::string& path);
// A plain file, not reached through a link.
bool isPlainFile(const std::string& path);
// Removes path when it is a plain file or a link (the link, never what it names); true when
// nothing is left there.
bool removeEntry(const std::string& path);
// A second name for the plain file at from (no link at from is followed); false, errno set, when
// the file system has no such names or to is taken.
bool linkFile(const std::string& from, const std::string& to);

} // namespace amb
#pragma GCC visibility pop

// Not part of the library's interface: the game's own tests reach it.
namespace amb {
namespace hidden {
// Test seam: replaces linkFile's system call (null puts it back), to meet a file system without
// hard links.
void setLinkFileForTests(std::function<bool(const std::string& from, const std::string& to)> link);
// Test seam: called with each name renameFresh has just given (null: none), for a test to act as
// another writer at that very moment.
void setRenameFreshForTests(std::function<void(const std::string& from, const std::string& to)> given);
} // namespace hidden

} // namespace amb
