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

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FileLock::Result FileLock::acquire(const std::string& path, std::string& why)
{
    if (m_fd >= 0)
        return Result::Held;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = path + " cannot be opened (" + std::strerror(errno) + ")";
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
