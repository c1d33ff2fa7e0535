// File-system calls the standard streams do not give: what is at a path, told apart as they cannot
// (nothing, a file that opens for reading, something in the way), a folder made or flushed to the
// disk, and a lock on a file that one process holds at a time.
#pragma once

#include <cstdint>
#include <string>

#pragma GCC visibility push(default)
namespace amb {

enum class PathState { Absent, Readable, Unreadable };

// Absent only when nothing at all is at path (a link to nothing is something; nothing can be
// under a plain file); anything there that cannot be opened for reading (a folder, no permission)
// is Unreadable, with why set. A readable file's size goes to size when given.
PathState pathState(const std::string& path, std::string* why = nullptr, std::uint64_t* size = nullptr);

// Opens path for reading only when it is a plain file: a FIFO or a device is never opened, the
// open never blocks, and the open file is checked again (the entry may change between the look
// and the open). followLink: a link leading to a plain file is read through; otherwise a link is
// refused. The descriptor, or -1 with why (when given) naming path and what is there.
int openPlainFile(const std::string& path, bool followLink, std::string* why = nullptr);

// Which file an entry is, and as of which write: the same file, not written since, has the same
// identity under any name; another file, or the same one written to, has another.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
};
// The identity of what is at path, without opening it (a FIFO is never waited on); followLink
// looks at what a link leads to, otherwise at the link itself. False when nothing is there (a
// link to nothing, followed).
bool identityOf(const std::string& path, bool followLink, FileIdentity& identity);
// The identity of an open file; false, errno set, when it cannot be had.
bool identityOfOpen(int fd, FileIdentity& identity);

// Creates the folder when it is missing; false, errno set, when it still is not there.
bool makeFolder(const std::string& folder);

// Flushes the folder's entries (renames, removals) to the disk.
bool syncFolder(const std::string& folder);

// An exclusive lock on a file, created when missing (never through a link), held from acquire
// until release or destruction.
class FileLock {
public:
    enum class Result { Held, HeldElsewhere, Failed };

    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Failed leaves why set, saying what is in the way (a link, a folder, a read-only file
    // system); HeldElsewhere means another process holds it.
    Result acquire(const std::string& path, std::string& why);
    bool held() const { return m_fd >= 0; }
    // The file now at path is the one held: a lock whose file was removed or replaced keeps
    // nobody else out.
    bool heldAt(const std::string& path) const;
    void release();

private:
    int m_fd = -1;
};

} // namespace amb
#pragma GCC visibility pop
