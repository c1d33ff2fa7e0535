// POSIX calls behind the whole-file writer: O_EXCL and O_NOFOLLOW keep every write on a file this
// process made itself.
#include "files/fileWrite.h"

#include "files/fileAccess.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace amb {

namespace {

// The system's text for an errno value, used inside every error message.
std::string reason(int error) { return std::strerror(error); }

std::string folderOf(const std::string& path)
{
    // The folder to flush after a rename: "save/a.dat" gives "save", "a.dat" gives ".", "/a.dat"
    // gives "/".
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// What is at a taken name, for the message.
std::string whatIsAt(const struct stat& st)
{
    // The stat comes from lstat, so a link is reported as a link rather than as what it names.
    if (S_ISLNK(st.st_mode))
        return "a link";
    if (S_ISDIR(st.st_mode))
        return "a folder";
    // Any other non-regular entry: FIFO, socket, device.
    return "not a file";
}

int openFresh(const std::string& path)
{
    // O_CREAT with O_EXCL fails with EEXIST when any entry, a dangling link included, holds the
    // name; O_CLOEXEC keeps the descriptor out of programs started by exec; 0644 is reduced by the
    // umask.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

std::function<bool(const std::string&, const std::string&)>& linkSeam()
{
    // Function-local static, empty until a test sets it; linkFile and renameFresh test it for
    // emptiness before calling.
    static std::function<bool(const std::string&, const std::string&)> seam;
    return seam;
}

std::function<void(const std::string&, const std::string&)>& renameSeam()
{
    static std::function<void(const std::string&, const std::string&)> seam;
    return seam;
}

} // namespace

// Only an unfinished file is removed here; finish leaves m_fd at -1 so a finished file survives.
NewFile::~NewFile() { drop(); }

void NewFile::drop()
{
    // Nothing open: nothing to close or remove.
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    ::unlink(m_path.c_str());
}

bool NewFile::create(const std::string& path, std::string& error)
{
    // Calling create again on an open NewFile removes the earlier unfinished file first.
    drop();
    m_path = path;
    // Clears a write error left by an earlier use of this object.
    m_writeError = 0;
    int fd = openFresh(path);
    // Only a taken name leads to the retry; any other failure goes straight to the message below.
    if (fd < 0 && errno == EEXIST) {
        struct stat st {};
        // lstat sees a link itself; when lstat fails because the entry vanished, the unlink below
        // gets ENOENT and the create is retried.
        if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            error = path + " is in the way: " + whatIsAt(st) + " this program did not make";
            return false;
        }
        // ENOENT means someone removed it in between, which is fine; a second openFresh failure is
        // reported below with its own errno.
        if (::unlink(path.c_str()) == 0 || errno == ENOENT)
            fd = openFresh(path);
        else
            errno = EEXIST;
    }
    if (fd < 0) {
        error = path + " cannot be created (" + reason(errno) + ")";
        return false;
    }
    m_fd = fd;
    return true;
}

bool NewFile::write(const void* data, std::size_t size)
{
    // The first failure is sticky: every later write refuses, and finish reports that first errno.
    if (m_fd < 0 || m_writeError != 0)
        return false;
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(m_fd, at, size);
        // Interrupted before writing anything: the same chunk is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A zero return gives no errno, so it is recorded as ENOSPC.
            m_writeError = n < 0 ? errno : ENOSPC;
            return false;
        }
        // Partial writes advance: 100 bytes with 60 written leaves 40 for the next round.
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool NewFile::finish(std::string& error)
{
    if (m_fd < 0) {
        error = m_path + " is not open";
        return false;
    }
    // The earliest failure wins: a write error is reported over later fsync or close errors.
    int why = m_writeError;
    // fsync makes the bytes durable before the caller renames the file into place.
    if (why == 0 && ::fsync(m_fd) != 0)
        why = errno;
    // The identity is read from the descriptor after the flush, so it records the file's final
    // size and time.
    if (why == 0 && !identityOfOpen(m_fd, m_identity))
        why = errno;
    // close runs even after a failure so the descriptor is never kept; its error counts only when
    // nothing failed earlier.
    if (::close(m_fd) != 0 && why == 0)
        why = errno;
    m_fd = -1;
    if (why == 0)
        return true;
    ::unlink(m_path.c_str());
    error = m_path + " could not be written (" + reason(why) + ")";
    return false;
}

bool fillNewFile(NewFile& file, const std::string& path, const std::function<bool(NewFile&)>& fill, std::string& error)
{
    if (!file.create(path, error))
        return false;
    // fill may stop after a failed write or for a reason of its own.
    if (!fill(file)) {
        // A write error is told by finish; a fill that gave up for its own reason still needs one.
        if (file.finish(error))
            error = path + " could not be written whole";
        ::unlink(path.c_str());
        return false;
    }
    return file.finish(error);
}

bool writeFileWhole(const std::string& path, const std::string& temporary, const std::function<bool(NewFile&)>& fill,
    std::string& error, bool replace)
{
    NewFile file;
    if (!fillNewFile(file, temporary, fill, error))
        return false;
    // With replace, rename swaps in the new file over any entry at path, a link included, without
    // following it; without replace, renameFresh fails when path is taken.
    if (replace ? std::rename(temporary.c_str(), path.c_str()) != 0 : !renameFresh(temporary, path)) {
        // errno is the one left by rename or renameFresh.
        error = path + " could not be put in place (" + reason(errno) + ")";
        ::unlink(temporary.c_str());
        return false;
    }
    // Some file systems cannot flush a folder: the file is in place all the same.
    syncFolder(folderOf(path));
    return true;
}

bool writeFileWhole(const std::string& path, const std::string& temporary, const void* data, std::size_t size,
    std::string& error, bool replace)
{
    return writeFileWhole(
        path, temporary, [&](NewFile& file) { return size == 0 || file.write(data, size); }, error, replace);
}

bool renameFresh(const std::string& from, const std::string& to)
{
    // RENAME_NOREPLACE makes the rename fail with EEXIST when to is taken.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        // A file system without the flag still refuses a second name that is taken.
        if (errno != EINVAL && errno != ENOSYS)
            return false;
        // A hard link also fails when to is taken, keeping the no-replace rule; the old name is
        // then removed.
        if (!linkFile(from, to))
            return false;
        ::unlink(from.c_str());
    }
    // Called only once the new name is in place.
    if (renameSeam())
        renameSeam()(from, to);
    return true;
}

bool fileHolds(const std::string& path, const void* data, std::size_t size, bool followLink)
{
    // Refuses FIFOs, devices and, without followLink, links, before any byte is read.
    const int fd = openPlainFile(path, followLink);
    if (fd < 0)
        return false;
    struct stat st {};
    // Sizes are compared first, so a mismatch costs no read.
    bool same = ::fstat(fd, &st) == 0 && static_cast<std::uint64_t>(st.st_size) == size;
    const char* expected = static_cast<const char*>(data);
    char buffer[1 << 16];
    std::size_t at = 0;
    while (same) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // At end of file the bytes match only when exactly size bytes were read, which also
            // catches a file that shrank after fstat.
            same = n == 0 && at == size;
            break;
        }
        const auto got = static_cast<std::size_t>(n);
        // got <= size - at stops a file that grew after fstat from being compared past the end of
        // data.
        same = got <= size - at && std::memcmp(buffer, expected + at, got) == 0;
        at += got;
    }
    ::close(fd);
    return same;
}

std::string processTemporary(const std::string& path, const std::string& label)
{
    // ("save.dat", ".tmp") in process 1234 gives "save.dat.tmp1234".
    return path + label + std::to_string(::getpid());
}

bool isLink(const std::string& path)
{
    struct stat st {};
    // lstat looks at the entry itself, so a dangling link is still a link.
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool isPlainFile(const std::string& path)
{
    struct stat st {};
    // lstat means a link to a plain file gives false.
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool removeEntry(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT;
    // Folders, FIFOs and other entries are left in place, and false is returned.
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
        return false;
    // An entry removed by someone else in between still counts as gone.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool linkFile(const std::string& from, const std::string& to)
{
    if (linkSeam())
        return linkSeam()(from, to);
    // Flag 0: a link at from is not followed, so the new name is one for the link itself.
    return ::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) == 0;
}

namespace hidden {
void setLinkFileForTests(std::function<bool(const std::string& from, const std::string& to)> link)
{
    // An empty function puts the system call back.
    linkSeam() = std::move(link);
}

void setRenameFreshForTests(std::function<void(const std::string& from, const std::string& to)> given)
{
    renameSeam() = std::move(given);
}
} // namespace hidden

} // namespace amb
