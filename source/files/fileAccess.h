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
