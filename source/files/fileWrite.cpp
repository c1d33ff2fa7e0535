// POSIX calls behind the whole-file writer: O_EXCL and O_NOFOLLOW keep every write on a file this
// process made itself.
#include "files/fileWrite.h"

#include "files/fileAccess.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace amb {

namespace {

std::string reason(int error) { return std::strerror(error); }

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// What is at a taken name, for the message.
std::string whatIsAt(const struct stat& st)
{
    if (S_ISLNK(st.st_mode))
        return "a link";
    if (S_ISDIR(st.st_mode))
        return "a folder";
    return "not a file";
}

int openFresh(const std::string& path)
{
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

struct FdCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using ReadFile = std::unique_ptr<std::FILE, FdCloser>;

std::function<bool(const std::string&, const std::string&)>& linkSeam()
{
    static std::function<bool(const std::string&, const std::string&)> seam;
    return seam;
}

} // namespace

NewFile::~NewFile() { drop(); }

void NewFile::drop()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    ::unlink(m_path.c_str());
}

bool NewFile::create(const std::string& path, std::string& error)
{
    drop();
    m_path = path;
    m_writeError = 0;
    int fd = openFresh(path);
    if (fd < 0 && errno == EEXIST) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            error = path + " is in the way: " + whatIsAt(st) + " this program did not make";
            return false;
        }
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
    if (m_fd < 0 || m_writeError != 0)
        return false;
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(m_fd, at, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_writeError = n < 0 ? errno : ENOSPC;
            return false;
        }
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
    int why = m_writeError;
    if (why == 0 && ::fsync(m_fd) != 0)
        why = errno;
    if (::close(m_fd) != 0 && why == 0)
        why = errno;
    m_fd = -1;
    if (why == 0)
        return true;
    ::unlink(m_path.c_str());
    error = m_path + " could not be written (" + reason(why) + ")";
    return false;
}

bool writeFileWhole(const std::string& path, const std::string& temporary, const std::function<bool(NewFile&)>& fill,
    std::string& error)
{
    NewFile file;
    if (!file.create(temporary, error))
        return false;
    if (!fill(file)) {
        // A write error is told by finish; a fill that gave up for its own reason still needs one.
        if (file.finish(error))
            error = temporary + " could not be written whole";
        ::unlink(temporary.c_str());
        return false;
    }
    if (!file.finish(error))
        return false;
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = path + " could not be put in place (" + reason(errno) + ")";
        ::unlink(temporary.c_str());
        return false;
    }
    // Some file systems cannot flush a folder: the file is in place all the same.
    syncFolder(folderOf(path));
    return true;
}

bool writeFileWhole(
    const std::string& path, const std::string& temporary, const void* data, std::size_t size, std::string& error)
{
    return writeFileWhole(
        path, temporary, [&](NewFile& file) { return size == 0 || file.write(data, size); }, error);
}

namespace {

bool copyFileWith(const std::string& from, const std::string& to, std::string& error)
{
    ReadFile in(std::fopen(from.c_str(), "rb"));
    if (!in) {
        error = from + " cannot be opened (" + reason(errno) + ")";
        return false;
    }
    NewFile out;
    if (!out.create(to, error))
        return false;
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in.get());
        if (got > 0 && !out.write(buffer.data(), got))
            break;
        if (got < buffer.size())
            break;
    }
    if (std::ferror(in.get())) {
        error = from + " cannot be read";
        return false;
    }
    return out.finish(error);
}

bool compareFiles(const std::string& a, const std::string& b)
{
    ReadFile fa(std::fopen(a.c_str(), "rb")), fb(std::fopen(b.c_str(), "rb"));
    if (!fa || !fb)
        return false;
    struct stat sa {};
    struct stat sb {};
    if (::fstat(::fileno(fa.get()), &sa) != 0 || ::fstat(::fileno(fb.get()), &sb) != 0 || !S_ISREG(sa.st_mode) ||
        !S_ISREG(sb.st_mode) || sa.st_size != sb.st_size)
        return false;
    std::vector<char> ba(1 << 20), bb(1 << 20);
    for (;;) {
        const std::size_t na = std::fread(ba.data(), 1, ba.size(), fa.get());
        const std::size_t nb = std::fread(bb.data(), 1, bb.size(), fb.get());
        if (na != nb || std::memcmp(ba.data(), bb.data(), na) != 0)
            return false;
        if (na < ba.size())
            return !std::ferror(fa.get()) && !std::ferror(fb.get());
    }
}

} // namespace

bool copyFileFresh(const std::string& from, const std::string& to, std::string& error)
{
    try {
        return copyFileWith(from, to, error);
    } catch (const std::bad_alloc&) {
        error = to + " cannot be made: there is not enough memory";
        return false;
    }
}

bool sameFileBytes(const std::string& a, const std::string& b)
{
    try {
        return compareFiles(a, b);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

std::string processTemporary(const std::string& path, const std::string& label)
{
    return path + label + std::to_string(::getpid());
}

bool isLink(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool isPlainFile(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool removeEntry(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT;
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
        return false;
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool linkFile(const std::string& from, const std::string& to)
{
    if (linkSeam())
        return linkSeam()(from, to);
    return ::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) == 0;
}

namespace hidden {
void setLinkFileForTests(std::function<bool(const std::string& from, const std::string& to)> link)
{
    linkSeam() = std::move(link);
}
} // namespace hidden

} // namespace amb
