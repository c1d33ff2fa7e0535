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

namespace fs = std::filesystem;

bool loadSaveFile(const std::string& path, std::uint64_t maxBytes, amb::StreamData& data, std::string& error)
{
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
    if (size > maxBytes) {
        error = path + " is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
            " such a file can hold";
        return false;
    }
    bool loaded = false;
    try {
        loaded = data.load(path);
    } catch (const std::bad_alloc&) {
        error = path + " cannot be read: there is not enough memory for its " + std::to_string(size) + " bytes";
        return false;
    }
    if (!loaded) {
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

bool SaveFolderLock::acquire(const std::string& folder, std::string& why)
{
    if (m_lock.held())
        return true;
    if (!amb::makeFolder(folder)) {
        const int error = errno;
        if (error == EEXIST || error == ENOTDIR)
            why = folder + " is not a folder: a file is in its place";
        else if (error == EROFS)
            why = folder + "/ cannot be made: the file system is read-only";
        else
            why = folder + "/ cannot be made (" + std::strerror(error) + ")";
        return false;
    }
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

namespace {

// The highest n of "<path>.as-loaded-<n>" for any of the paths; 0 when there is none.
int newestAsLoaded(const std::vector<std::string>& paths)
{
    int newest = 0;
    std::error_code ec;
    const fs::path folder = fs::path(paths.front()).parent_path();
    for (const fs::directory_entry& e : fs::directory_iterator(folder.empty() ? fs::path(".") : folder, ec)) {
        const std::string name = e.path().filename().string();
        for (const std::string& p : paths) {
            const std::string prefix = fs::path(p).filename().string() + ".as-loaded-";
            // At most 8 digits, which an int holds.
            if (name.size() < prefix.size() + 9 && isNumberedName(name, prefix))
                newest = std::max(newest, std::stoi(name.substr(prefix.size())));
        }
    }
    return newest;
}

} // namespace

bool isNumberedName(const std::string& name, const std::string& prefix, const std::string& suffix)
{
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return false;
    return std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end() - static_cast<long>(suffix.size()),
        [](char c) { return c >= '0' && c <= '9'; });
}

bool pathPresent(const std::string& path) { return amb::pathState(path) != amb::PathState::Absent; }

bool keepAsLoaded(const std::vector<std::string>& paths, AsLoadedCopy& copy, std::string& error)
{
    if (paths.empty())
        return false;
    const int newest = newestAsLoaded(paths);
    if (newest > 0) {
        const std::string suffix = ".as-loaded-" + std::to_string(newest);
        bool same = true;
        for (const std::string& p : paths)
            same = same && (pathPresent(p) ? amb::sameFileBytes(p, p + suffix) : !pathPresent(p + suffix));
        if (same) {
            copy = {suffix, true};
            return true;
        }
    }
    copy = {".as-loaded-" + std::to_string(newest + 1), false};
    for (const std::string& p : paths)
        if (pathPresent(p) && !amb::copyFileFresh(p, p + copy.suffix, error))
            return false;
    amb::syncFolder(fs::path(paths.front()).parent_path().string());
    return true;
}
