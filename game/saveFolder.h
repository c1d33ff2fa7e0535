// The save folder as the game meets it on disk: save files read whole within the size they can
// hold, and the lock that keeps a second copy of the game from saving over the first.
#pragma once

#include "files/fileAccess.h"

#include <cstdint>
#include <string>
#include <vector>

namespace amb {
class StreamData;
}

// name is prefix, then one or more digits (a process id, a copy's number), then suffix, exactly.
bool isNumberedName(const std::string& name, const std::string& prefix, const std::string& suffix = "");

// Something, even a dangling link, is at path.
bool pathPresent(const std::string& path);

// Loads a whole save file of at most maxBytes, checking its size before reading it; false with
// error set (naming the file) when it is missing, cannot be opened, is too large or finds no memory.
bool loadSaveFile(const std::string& path, std::uint64_t maxBytes, amb::StreamData& data, std::string& error);

// A copy of the files of a set kept under "<path>.as-loaded-<n>" (only the files that exist).
struct AsLoadedCopy {
    std::string suffix;
    // The newest copy already held these bytes: no new one was made.
    bool reused = false;
};
// Keeps the files at paths as they are now, once per distinct content: when the newest copy holds
// the same bytes it is reused, else a new one is made after it. False with error set when a copy
// could not be made.
bool keepAsLoaded(const std::vector<std::string>& paths, AsLoadedCopy& copy, std::string& error);

// An exclusive lock on "<folder>/lock", held from acquire until destruction. Another copy of
// the game holding it makes acquire fail.
class SaveFolderLock {
public:
    SaveFolderLock() = default;
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    // Creates the folder when it is missing; false with why set (what is in the way, or another
    // copy holding it) when the lock is not held.
    bool acquire(const std::string& folder, std::string& why);
    bool held() const { return m_lock.held(); }
    // Held, and "<folder>/lock" is still the file held (not removed or replaced meanwhile).
    bool heldAt(const std::string& folder) const { return m_lock.heldAt(folder + "/lock"); }
    void release() { m_lock.release(); }

private:
    amb::FileLock m_lock;
};
