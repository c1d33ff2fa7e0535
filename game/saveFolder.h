// The save folder as the game meets it on disk: save files read whole within the size they can
// hold, and the lock that keeps a second copy of the game from saving over the first.
#pragma once

#include "files/fileAccess.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace amb {
class StreamData;
}

// name is prefix, then one or more digits (a process id, a copy's number), then suffix, exactly.
bool isNumberedName(const std::string& name, const std::string& prefix, const std::string& suffix = "");

// The temporary a kept copy of path is written to before it gets its name: "<path>.copy-<pid>".
std::string saveCopyTemporary(const std::string& path);

// The folder path is in ("." for a bare name).
std::string saveFolderOf(const std::string& path);

// Something, even a dangling link, is at path.
bool pathPresent(const std::string& path);

// Loads a whole save file of at most maxBytes, checking its size before reading it; false with
// error set (naming the file) when it is missing, is no plain file (read through a link), cannot
// be opened, is too large or finds no memory. Nothing there can make it wait. Without followLink a
// link at path is refused, never read through.
bool loadSaveFile(
    const std::string& path, std::uint64_t maxBytes, amb::StreamData& data, std::string& error, bool followLink = true);

// Names "<path><label><n>" with n written as the game writes it: decimal, no leading zero, at
// most 19 digits. The highest n any entry of such a name has, whatever the entry is (a link or a
// FIFO takes its number too); 0 when there is none.
std::uint64_t newestNumbered(const std::vector<std::string>& paths, const std::string& label);

// Gives each entry moves[i].first the name "<moves[i].second><label><n>", for the first n past
// the newest, never replacing anything: when one of the names is taken meanwhile, those already
// given go back and the next n is tried. Each entry is moved there as it is (a link is moved, never
// followed); with secondNames it keeps its name and gets the new one beside it wherever the file
// system allows (a folder is moved). n is also past the numbers of numberedWith, the rest of the
// set when only some of it moves, so that one number is one set. The suffix "<label><n>"; empty,
// with error set, when an entry could not be given its name.
std::string placeNumbered(const std::vector<std::pair<std::string, std::string>>& moves, const std::string& label,
    std::string& error, bool secondNames = false, const std::vector<std::string>& numberedWith = {});

// One file of a set as a copy keeps it: its path, and its bytes (null where it has none).
struct CopiedFile {
    std::string path;
    const amb::StreamData* bytes = nullptr;
};
// A copy of a set kept as plain files "<path><label><n>".
struct KeptCopy {
    std::string suffix;
    // The newest copy already held these bytes: no new one was made.
    bool reused = false;
};
// Keeps the files' bytes under the next "<path><label><n>": each written to a temporary of this
// process's own, flushed, and only then given its name. With reuse, the newest copy is taken when
// its plain files hold exactly these bytes (and it has none where they have none). False with error
// set when a copy could not be made.
bool keepCopies(
    const std::vector<CopiedFile>& files, const std::string& label, bool reuse, KeptCopy& copy, std::string& error);
// "<folder>/<name><suffix>, <name><suffix> and <name><suffix>": where a copy of these files is.
std::string copyNames(const std::vector<std::string>& paths, const std::string& suffix);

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
