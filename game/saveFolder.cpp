// Save files as the game meets them: read whole within a size known beforehand, and the folder
// locked against a second copy of the game.
#include "game/saveFolder.h"

#include "files/fileAccess.h"
#include "files/fileWrite.h"
#include "stream/streamData.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Reads the open file to its end into data, growing past size when the file did; false past maxBytes.
bool readToEnd(int fd, std::uint64_t size, std::uint64_t maxBytes, amb::StreamData& data)
{
    // When the file has grown since its size was taken, the buffer is extended in steps of 64 KiB.
    constexpr std::uint64_t step = 1 << 16;
    std::uint64_t at = 0;
    data = amb::StreamData();
    // A byte past the size finds the end without growing the buffer, which would copy it whole.
    data.resize(static_cast<std::uint32_t>(std::min(size, maxBytes) + 1));
    for (;;) {
        // A full buffer grows by one step, capped at maxBytes + 1; a full buffer already that
        // large means the file holds more than maxBytes. With size 100 and maxBytes 1000 the
        // buffer starts at 101, and a file that grew to fill it gets 1001.
        if (at == data.size()) {
            if (at >= maxBytes + 1)
                return false;
            data.resize(static_cast<std::uint32_t>(std::min(at + step, maxBytes + 1)));
        }
        const ssize_t n = ::read(fd, data.data() + at, data.size() - at);
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        at += static_cast<std::uint64_t>(n);
    }
    // Shrunk to the bytes read and rewound, so the caller reads from the start.
    data.resize(static_cast<std::uint32_t>(at));
    data.rewind();
    return at <= maxBytes;
}

} // namespace

bool loadSaveFile(
    const std::string& path, std::uint64_t maxBytes, amb::StreamData& data, std::string& error, bool followLink)
{
    // Refused before the path's state or size is looked at.
    if (!followLink && amb::isLink(path)) {
        error = path + " is a link, which is never followed";
        return false;
    }
    std::string why;
    std::uint64_t size = 0;
    switch (amb::pathState(path, &why, &size)) {
    case amb::PathState::Absent:
        error = path + " is missing";
        return false;
    case amb::PathState::Unreadable:
        error = why;
        return false;
    case amb::PathState::Readable:
        break;
    }
    // The size from pathState is checked before opening; a file that grows afterwards is caught by
    // readToEnd's cap.
    if (size > maxBytes) {
        error = path + " is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
            " such a file can hold";
        return false;
    }
    const int fd = amb::openPlainFile(path, followLink, &error);
    if (fd < 0)
        return false;
    bool loaded = false;
    // On an allocation failure while reading, the descriptor is closed and data emptied, so no
    // partial buffer is left.
    try {
        loaded = readToEnd(fd, size, maxBytes, data);
    } catch (const std::bad_alloc&) {
        ::close(fd);
        data = amb::StreamData();
        error = path + " cannot be read: there is not enough memory for its " + std::to_string(size) + " bytes";
        return false;
    }
    ::close(fd);
    if (!loaded) {
        // Grown past what such a file holds since it was looked at, or a read that failed.
        const bool large = data.size() > maxBytes;
        data = amb::StreamData();
        error = large ? path + " is more than the " + std::to_string(maxBytes) + " bytes such a file can hold"
                      : path + " cannot be read";
        return false;
    }
    return true;
}

// Calling it again once the lock is held succeeds without doing anything.
bool SaveFolderLock::acquire(const std::string& folder, std::string& why)
{
    if (m_lock.held())
        return true;
    if (!amb::makeFolder(folder)) {
        // errno is kept at once, before the string building below can change it.
        const int error = errno;
        if (error == EEXIST || error == ENOTDIR)
            why = folder + " is not a folder: a file is in its place";
        else if (error == EROFS)
            why = folder + "/ cannot be made: the file system is read-only";
        else
            why = folder + "/ cannot be made (" + std::strerror(error) + ")";
        return false;
    }
    // On Failed, the message is whatever m_lock.acquire left in why.
    switch (m_lock.acquire(folder + "/lock", why)) {
    case amb::FileLock::Result::Held:
        return true;
    case amb::FileLock::Result::HeldElsewhere:
        why = "another copy of the game is using " + folder + "/";
        return false;
    case amb::FileLock::Result::Failed:
        break;
    }
    return false;
}

// One or more digits and nothing else between prefix and suffix: with prefix "a.old" and suffix
// "", "a.old7" and "a.old12" match, while "a.old" and "a.old7x" do not.
bool isNumberedName(const std::string& name, const std::string& prefix, const std::string& suffix)
{
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return false;
    return std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end() - static_cast<long>(suffix.size()),
        [](char c) { return c >= '0' && c <= '9'; });
}

std::string saveCopyTemporary(const std::string& path) { return amb::processTemporary(path, ".copy-"); }

bool pathPresent(const std::string& path) { return amb::pathState(path) != amb::PathState::Absent; }

namespace {

// n of "<prefix><n>" as the game writes it; 0 for any other name.
std::uint64_t numberIn(const std::string& name, const std::string& prefix)
{
    // Used only after isNumberedName, which needs name longer than prefix, so the subtraction
    // cannot wrap where it is read.
    const std::size_t digits = name.size() - prefix.size();
    // Up to 19 digits always fit a u64, whose maximum has 20, so stoull cannot overflow; a leading
    // zero is not a number the game writes.
    if (!isNumberedName(name, prefix) || digits > 19 || name[prefix.size()] == '0')
        return 0;
    return std::stoull(name.substr(prefix.size()));
}

} // namespace

// "userdata/player.bin" gives "userdata", and a bare "player.bin" gives ".".
std::string saveFolderOf(const std::string& path)
{
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Only the folder of the first path is scanned; a folder that cannot be listed leaves the loop
// empty through ec and gives 0. With "userdata/player.bin", label ".old" and entries
// "player.bin.old3" and "player.bin.old12", the answer is 12.
std::uint64_t newestNumbered(const std::vector<std::string>& paths, const std::string& label)
{
    std::uint64_t newest = 0;
    if (paths.empty())
        return 0;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(saveFolderOf(paths.front()), ec)) {
        const std::string name = e.path().filename().string();
        for (const std::string& p : paths)
            newest = std::max(newest, numberIn(name, fs::path(p).filename().string() + label));
    }
    return newest;
}

std::string placeNumbered(const std::vector<std::pair<std::string, std::string>>& moves, const std::string& label,
    std::string& error, bool secondNames, const std::vector<std::string>& numberedWith)
{
    // The numberedWith bases join the search, so the new number is past their copies as well and
    // the moved files share one suffix.
    std::vector<std::string> bases = numberedWith;
    for (const auto& [from, base] : moves)
        bases.push_back(base);
    std::uint64_t n = newestNumbered(bases, label);
    // Which entries got a second name rather than moving, to take the right one back.
    std::vector<bool> linked(moves.size(), false);
    // Each try that finds a name taken moves past it; a folder filling as fast as this gives up.
    for (int tries = 0; tries < 1000; ++tries) {
        const std::string suffix = label + std::to_string(++n);
        std::size_t given = 0;
        int failure = 0;
        for (; given < moves.size(); ++given) {
            const std::string& from = moves[given].first;
            const std::string to = moves[given].second + suffix;
            // With secondNames false this is false without trying, and the entry is moved instead.
            linked[given] = secondNames && amb::linkFile(from, to);
            if (linked[given])
                continue;
            // A name taken is tried under the next number; a folder, or a file system without
            // second names, has the entry moved instead.
            if ((!secondNames || errno != EEXIST) && amb::renameFresh(from, to))
                continue;
            // errno of the link or rename that failed, kept before the rollback below can change
            // it.
            failure = errno;
            break;
        }
        if (given == moves.size()) {
            amb::syncFolder(saveFolderOf(moves.front().first));
            return suffix;
        }
        // Entries already placed under this number are undone: second names are removed, and moved
        // entries are renamed back.
        for (std::size_t i = 0; i < given; ++i) {
            const std::string to = moves[i].second + suffix;
            if (linked[i])
                ::unlink(to.c_str());
            else
                amb::renameFresh(to, moves[i].first);
        }
        // Only a name taken moves on to the next number; any other failure ends the attempt with
        // the entries back as they were.
        if (failure != EEXIST) {
            error = moves[given].first + " could not be named " + moves[given].second + suffix + " (" +
                std::strerror(failure) + ")";
            return {};
        }
    }
    // Reached after 1000 numbers were all found taken.
    error = "every name tried for " + moves.front().second + label + "<n> was taken";
    return {};
}

// With reuse, the newest numbered copy is kept when it already matches: each file with bytes must
// have its copy hold exactly those bytes, and each without bytes must have no copy. Otherwise the
// bytes go to temporaries, the folder is synced, and placeNumbered gives them one shared new
// suffix.
bool keepCopies(
    const std::vector<CopiedFile>& files, const std::string& label, bool reuse, KeptCopy& copy, std::string& error)
{
    std::vector<std::string> paths;
    for (const CopiedFile& f : files)
        paths.push_back(f.path);
    if (reuse) {
        if (const std::uint64_t newest = newestNumbered(paths, label); newest > 0) {
            const std::string suffix = label + std::to_string(newest);
            bool same = true;
            for (const CopiedFile& f : files)
                same = same &&
                    (f.bytes ? amb::fileHolds(f.path + suffix, f.bytes->data(), f.bytes->size(), false)
                             : !pathPresent(f.path + suffix));
            if (same) {
                copy = {suffix, true};
                return true;
            }
        }
    }
    // Written whole under names of this process's own first: a kill leaves no cut file under a
    // kept name, only a temporary the next start removes.
    std::vector<std::pair<std::string, std::string>> moves;
    for (const CopiedFile& f : files) {
        if (!f.bytes)
            continue;
        const std::string temporary = saveCopyTemporary(f.path);
        amb::NewFile file;
        const amb::StreamData& bytes = *f.bytes;
        if (!amb::fillNewFile(
                file, temporary,
                [&bytes](amb::NewFile& out) { return bytes.size() == 0 || out.write(bytes.data(), bytes.size()); },
                error)) {
            // A failed write removes the temporaries already made.
            for (const auto& [from, to] : moves)
                amb::removeEntry(from);
            return false;
        }
        moves.emplace_back(temporary, f.path);
    }
    // When no file has bytes, nothing is copied, copy is left empty and the answer is still true.
    if (moves.empty()) {
        copy = {};
        return true;
    }
    amb::syncFolder(saveFolderOf(paths.front()));
    copy = {placeNumbered(moves, label, error), false};
    // An empty suffix is placeNumbered's failure, with error already set; the temporaries, which
    // it moved back, are removed.
    if (copy.suffix.empty()) {
        for (const auto& [from, to] : moves)
            amb::removeEntry(from);
        return false;
    }
    return true;
}

// The first path is given in full and the rest by file name only, joined with commas and a last
// "and": {"u/a.bin", "u/b.bin", "u/c.bin"} with ".old3" gives "u/a.bin.old3, b.bin.old3 and
// c.bin.old3".
std::string copyNames(const std::vector<std::string>& paths, const std::string& suffix)
{
    std::string names;
    for (std::size_t i = 0; i < paths.size(); ++i)
        names += (i == 0 ? paths[i] : fs::path(paths[i]).filename().string()) + suffix +
            (i + 2 < paths.size()           ? ", "
                    : i + 2 == paths.size() ? " and "
                                            : "");
    return names;
}
