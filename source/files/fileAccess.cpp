// POSIX calls behind the file access helpers.
#include "files/fileAccess.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace amb {

namespace {

// What is at an entry that is not a plain file, for a message.
const char* kindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return "a link";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a file";
}

} // namespace

int openPlainFile(const std::string& path, bool followLink, std::string* why)
{
    // Every refusal goes through here: it fills why when given and yields -1.
    const auto refuse = [&](const std::string& text) {
        if (why)
            *why = path + text;
        return -1;
    };
    struct stat seen {};
    // With followLink false, lstat sees a link itself, which the next check refuses as "a link".
    if ((followLink ? ::stat(path.c_str(), &seen) : ::lstat(path.c_str(), &seen)) != 0)
        return refuse(std::string(" cannot be opened (") + std::strerror(errno) + ")");
    if (!S_ISREG(seen.st_mode))
        return refuse(std::string(" is ") + kindOf(seen.st_mode) + ", not a file");
    // Non-blocking: what was a file a moment ago may be a FIFO now, and opening that would wait.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW) | O_NOCTTY);
    // With O_NOFOLLOW, a link put in place after the lstat makes this open fail.
    if (fd < 0)
        return refuse(std::string(" cannot be opened (") + std::strerror(errno) + ")");
    struct stat opened {};
    // The device and inode must match what stat saw. A file swapped in between the check and the
    // open is refused, and the descriptor is closed.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != seen.st_dev ||
        opened.st_ino != seen.st_ino) {
        ::close(fd);
        return refuse(" changed while it was opened");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The descriptor is back in blocking mode, and the caller owns it and must close it.
    return fd;
}

namespace {

FileIdentity identityFrom(const struct stat& st)
{
    // Device, inode, size and modification time in seconds and nanoseconds. Two identities differ
    // when the file was replaced or its size or time changed.
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
        static_cast<std::uint64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
        static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

} // namespace

bool identityOf(const std::string& path, bool followLink, FileIdentity& identity)
{
    struct stat st {};
    if ((followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0)
        return false;
    identity = identityFrom(st);
    return true;
}

bool identityOfOpen(int fd, FileIdentity& identity)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    identity = identityFrom(st);
    return true;
}

PathState pathState(const std::string& path, std::string* why, std::uint64_t* size)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // A path component is not a directory, so nothing can be at the path.
        if (errno == ENOTDIR)
            return PathState::Absent;
        if (errno == ENOENT) {
            // If lstat fails too, nothing is there. If lstat succeeds, the entry is a link whose
            // target is missing, and it counts as unreadable.
            if (::lstat(path.c_str(), &st) != 0)
                return PathState::Absent;
        }
        if (why)
            *why = path + " cannot be opened (" + std::strerror(errno) + ")";
        return PathState::Unreadable;
    }
    // A folder or device that exists is unreadable here, not absent.
    if (!S_ISREG(st.st_mode)) {
        if (why)
            *why = path + " is not a file";
        return PathState::Unreadable;
    }
    // The open proves the file can be read and passes openPlainFile's checks; only then is the
    // size from the earlier stat reported.
    const int fd = openPlainFile(path, true, why);
    if (fd < 0)
        return PathState::Unreadable;
    ::close(fd);
    if (size)
        *size = static_cast<std::uint64_t>(st.st_size);
    return PathState::Readable;
}

bool makeFolder(const std::string& folder)
{
    if (::mkdir(folder.c_str(), 0755) == 0)
        return true;
    const int why = errno;
    struct stat st {};
    // mkdir failing because the folder already exists still counts as success.
    if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return true;
    // This restores mkdir's error so the caller reports that error, not stat's.
    errno = why;
    return false;
}

bool syncFolder(const std::string& folder)
{
    // O_DIRECTORY makes the open fail on anything but a directory. fsync on it makes its entries
    // durable.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

FileLock::~FileLock() { release(); }

void FileLock::release()
{
    // Closing the descriptor drops its flock lock. Setting -1 makes a second release do nothing.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool FileLock::heldAt(const std::string& path) const
{
    struct stat mine {
    }, there{};
    // False once the path is removed, replaced or made a link, even though the lock on the old
    // file is still held.
    return m_fd >= 0 && ::fstat(m_fd, &mine) == 0 && ::lstat(path.c_str(), &there) == 0 && S_ISREG(there.st_mode) &&
        mine.st_dev == there.st_dev && mine.st_ino == there.st_ino;
}

FileLock::Result FileLock::acquire(const std::string& path, std::string& why)
{
    // An already held lock returns Held without looking at path, even when the path is different.
    if (m_fd >= 0)
        return Result::Held;
    // O_CREAT creates the lock file when missing, O_NOFOLLOW refuses a link, and O_NONBLOCK keeps
    // a FIFO from blocking the open.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        struct stat st {};
        // ELOOP is O_NOFOLLOW's error for a link. The lstat check names a link in place for other
        // errors too.
        if (error == ELOOP || (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)))
            why = path + " is a link, which is never followed: remove it";
        else if (error == EISDIR)
            why = path + " is a folder, not a file";
        else if (error == EROFS)
            why = path + " cannot be opened for writing: the file system is read-only";
        else if (error == EACCES || error == EPERM)
            why = path + " cannot be opened for writing (" + std::strerror(error) +
                "): " + (::lstat(path.c_str(), &st) == 0 ? "the file" : "its folder") + " is read-only";
        else
            why = path + " cannot be opened (" + std::strerror(error) + ")";
        return Result::Failed;
    }
    struct stat st {};
    // This catches a FIFO or device that the open accepted.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = path + " is not a file";
        ::close(fd);
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // EWOULDBLOCK means another open of the file already holds the lock. Every other failure
        // is reported as Failed.
        const bool elsewhere = errno == EWOULDBLOCK;
        why = path + " cannot be locked (" + std::strerror(errno) + ")";
        ::close(fd);
        return elsewhere ? Result::HeldElsewhere : Result::Failed;
    }
    // The descriptor stays open for as long as the lock is held; release or the destructor closes
    // it.
    m_fd = fd;
    return Result::Held;
}

} // namespace amb
