// The save folder as the game meets it on disk: save files read whole within the size they can
// hold, and the lock that keeps a second copy of the game from saving over the first.
#pragma once

#include "files/fileAccess.h"

#include <cstdint>
#include <string>

namespace amb {
class StreamData;
}

// Loads a whole save file of at most maxBytes, checking its size before reading it; false with
// error set (naming the file) when it is missing, cannot be opened or is too large.
bool loadSaveFile(const std::string& path, std::uint64_t maxBytes, amb::StreamData& data, std::string& error);

// An exclusive lock on "<folder>/lock", held from acquire until destruction. Another copy of
// the game holding it makes acquire fail.
class SaveFolderLock {
public:
    SaveFolderLock() = default;
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    // Creates the folder when it is missing; false with why set when the lock is not held.
    bool acquire(const std::string& folder, std::string& why);
    bool held() const { return m_lock.held(); }

private:
    amb::FileLock m_lock;
};
