// Save files as the game meets them: read whole within a size known beforehand, and the folder
// locked against a second copy of the game.
#include "game/saveFolder.h"

#include "files/fileAccess.h"
#include "stream/streamData.h"

#include <cerrno>
#include <cstring>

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

bool SaveFolderLock::acquire(const std::string& folder, std::string& why)
{
    if (m_lock.held())
        return true;
    if (!amb::makeFolder(folder)) {
        why = folder + "/ cannot be created (" + std::strerror(errno) + ")";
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
