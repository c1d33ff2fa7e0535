// POSIX calls behind the file access helpers.
#include "files/fileAccess.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace amb {

PathState pathState(const std::string& path, std::string* why, std::uint64_t* size)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOTDIR)
            return PathState::Absent;
        if (errno == ENOENT) {
            if (::lstat(path.c_str(), &st) != 0)
                return PathState::Absent;
        }
        if (why)
            *why = path + " cannot be opened (" + std::strerror(errno) + ")";
        return PathState::Unreadable;
    }
    if (!S_ISREG(st.st_mode)) {
        if (why)
            *why = path + " is not a file";
        return PathState::Unreadable;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (why)
            *why = path + " cannot be opened (" + std::strerror(errno) + ")";
        return PathState::Unreadable;
    }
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
    if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return true;
    errno = why;
    return false;
}

bool syncFolder(const std::string& folder)
{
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
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool FileLock::heldAt(const std::string& path) const
{
    struct stat mine {
    }, there{};
    return m_fd >= 0 && ::fstat(m_fd, &mine) == 0 && ::lstat(path.c_str(), &there) == 0 && S_ISREG(there.st_mode) &&
        mine.st_dev == there.st_dev && mine.st_ino == there.st_ino;
}

FileLock::Result FileLock::acquire(const std::string& path, std::string& why)
{
    if (m_fd >= 0)
        return Result::Held;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        struct stat st {};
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
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = path + " is not a file";
        ::close(fd);
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool elsewhere = errno == EWOULDBLOCK;
        why = path + " cannot be locked (" + std::strerror(errno) + ")";
        ::close(fd);
        return elsewhere ? Result::HeldElsewhere : Result::Failed;
    }
    m_fd = fd;
    return Result::Held;
}

} // namespace amb
