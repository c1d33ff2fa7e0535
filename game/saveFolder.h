// The save folder as the game meets it on disk: files that exist but cannot be read, files too
// large for what they can hold, the lock that keeps a second copy of the game from saving over
// the first, and the folder sync that makes renames last.
#pragma once

#include <cstdint>
#include <string>

namespace amb {
class StreamData;
}

enum class SaveFileState { Absent, Readable, Unreadable };

// Absent only when nothing at all is at path; something there that cannot be opened for
// reading (a folder, no permission) is Unreadable, with why set. A readable file's size goes to
// size when given.
SaveFileState saveFileState(const std::string& path, std::string* why = nullptr, std::uint64_t* size = nullptr);

// Loads a whole save file of at most maxBytes, checking its size before reading it; false with
// error set (naming the file) when it is missing, cannot be opened or is too large.
bool loadSaveFile(const std::string& path, std::uint64_t maxBytes, amb::StreamData& data, std::string& error);

// Creates the folder when it is missing; false when it still is not there.
bool makeSaveFolder(const std::string& folder);

// Flushes the folder's entries (renames, removals) to the disk.
bool syncSaveFolder(const std::string& folder);

// An exclusive lock on "<folder>/lock", held from acquire until destruction. Another copy of
// the game holding it makes acquire fail.
class SaveFolderLock {
public:
    SaveFolderLock() = default;
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    // Creates the folder when it is missing; false with why set when the lock is not held.
    bool acquire(const std::string& folder, std::string& why);
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
