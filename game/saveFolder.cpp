// Save-folder access through POSIX calls: the standard streams cannot tell a missing file from
// one they may not open.
#include "game/saveFolder.h"

#include "stream/streamData.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

SaveFileState saveFileState(const std::string& path, std::string* why, std::uint64_t* size)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            // A link to nothing is still something in the file's place.
            if (::lstat(path.c_str(), &st) != 0)
                return SaveFileState::Absent;
        }
        if (why)
            *why = path + " cannot be opened (" + std::strerror(errno) + ")";
        return SaveFileState::Unreadable;
    }
    if (!S_ISREG(st.st_mode)) {
        if (why)
            *why = path + " is not a file";
        return SaveFileState::Unreadable;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (why)
            *why = path + " cannot be opened (" + std::strerror(errno) + ")";
        return SaveFileState::Unreadable;
    }
    ::close(fd);
    if (size)
        *size = static_cast<std::uint64_t>(st.st_size);
    return SaveFileState::Readable;
}

bool loadSaveFile(const std::string& path, std::uint64_t maxBytes, amb::StreamData& data, std::string& error)
{
    std::string why;
    std::uint64_t size = 0;
    switch (saveFileState(path, &why, &size)) {
    case SaveFileState::Absent:
        error = path + " is missing";
        return false;
    case SaveFileState::Unreadable:
        error = why;
        return false;
    case SaveFileState::Readable:
        break;
    }
    if (size > maxBytes) {
        error = path + " is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
            " such a file can hold";
        return false;
    }
    if (!data.load(path)) {
        error = path + " cannot be read";
        return false;
    }
    // The size may have changed since it was looked at.
    if (data.size() > maxBytes) {
        data = amb::StreamData();
        error = path + " is more than the " + std::to_string(maxBytes) + " bytes such a file can hold";
        return false;
    }
    return true;
}

bool makeSaveFolder(const std::string& folder)
{
    if (::mkdir(folder.c_str(), 0755) == 0)
        return true;
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool syncSaveFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

SaveFolderLock::~SaveFolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SaveFolderLock::acquire(const std::string& folder, std::string& why)
{
    if (m_fd >= 0)
        return true;
    if (!makeSaveFolder(folder)) {
        why = folder + "/ cannot be created (" + std::strerror(errno) + ")";
        return false;
    }
    const std::string path = folder + "/lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = path + " cannot be opened (" + std::strerror(errno) + ")";
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        why = errno == EWOULDBLOCK ? "another copy of the game is using " + folder + "/"
                                   : path + " cannot be locked (" + std::strerror(errno) + ")";
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}
