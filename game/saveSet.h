// Save files that belong together, written as one: every file goes whole to a temporary of this
// process's own beside it, then a marker naming the temporaries is written, and only then are
// they renamed into place, in order. A save killed before the marker leaves the previous set; one
// killed after it leaves whole temporaries that the next start renames on (recoverSaveSet). A
// rename refused half-way puts back the files already renamed, from backups kept as second names.
// Every file is made fresh under a name of this process's own: links in the folder are never
// followed.
#pragma once

#include "files/fileAccess.h"
#include "stream/streamData.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace amb {
class NewFile;
}
namespace terra {
class ChunkSnapshot;
}

// A file's whole content, taken in memory so that another thread can write it: pieces written one
// after another. A world's tiles are a piece of their own, a snapshot of its chunks read as the
// file is written.
class SaveContent {
public:
    SaveContent() = default;
    explicit SaveContent(amb::StreamData data);

    void add(amb::StreamData data);
    // The records of every chunk, cx outer, cy inner.
    void add(std::shared_ptr<terra::ChunkSnapshot> chunks);
    std::uint64_t size() const;
    // Every piece written whole beside path, flushed, then renamed onto it; false, with error
    // (when given) set and path as it was, when any step failed.
    bool save(const std::string& path, std::string* error = nullptr) const;
    // Every piece into the file, in order; false when a write failed.
    bool writeTo(amb::NewFile& file) const;

private:
    struct Piece {
        amb::StreamData stream;
        std::shared_ptr<terra::ChunkSnapshot> chunks;
    };
    std::vector<Piece> m_pieces;
};

class SaveSet {
public:
    // The files in rename order, all in one folder.
    explicit SaveSet(std::vector<std::string> paths);
    // Removes the temporaries of a set that was not committed.
    ~SaveSet();
    SaveSet(const SaveSet&) = delete;
    SaveSet& operator=(const SaveSet&) = delete;

    // Writes the next file's temporary; false when it could not be written whole.
    bool write(const SaveContent& content);
    // Renames every temporary into place once all were written; false, with the files in place as
    // they were, when a write or a rename failed, or when another save's marker stands (its
    // temporaries hold a save still to be finished). error() then says what is on disk.
    bool commit();
    const std::string& error() const { return m_error; }
    // What the player may want to know of a commit that went through (a link replaced).
    const std::vector<std::string>& notes() const { return m_notes; }
    // Each file as the set wrote it, in rename order: what stands at its path after a commit.
    const std::vector<amb::FileIdentity>& written() const { return m_identities; }

private:
    void dropTemporaries();

    std::vector<std::string> m_paths;
    std::size_t m_written = 0;
    bool m_failed = false;
    bool m_committed = false;
    std::string m_error;
    std::vector<std::string> m_notes;
    std::vector<amb::FileIdentity> m_identities;
};

// One file of a set: where it goes and its whole content.
struct SaveSetFile {
    std::string path;
    SaveContent content;
};

// Writes each file's temporary, then renames them all into place in order; false, the files in
// place left as they were, when any could not be written (error, when given, then says why and
// what is on disk). notes, when given, receives the set's notes; written, each file as it was put
// in place.
bool saveAsSet(const std::vector<SaveSetFile>& files, std::string* error = nullptr,
    std::vector<std::string>* notes = nullptr, std::vector<amb::FileIdentity>* written = nullptr);

// The temporary this process writes beside path: "<path>.tmp-<pid>".
std::string saveTemporary(const std::string& path);
// The marker a set of these paths writes once every temporary is whole.
std::string saveSetMarker(const std::vector<std::string>& paths);
// The game writes its marker at a few hundred bytes: a larger one is not its own.
constexpr std::uint64_t saveSetMarkerMaxBytes = 4096;

// Where the newest whole set is, without changing anything: each file's path, or the temporary
// that a save cut short left whole for it (its marker says all were written) and that is still to
// be renamed on.
std::vector<std::string> newestSaveSet(const std::vector<std::string>& paths);

// One file of the newest set as it was read.
struct ReadFile {
    // Its path, or the temporary a save cut short left for it.
    std::string from;
    bool present = false;
    // Read whole; bytes then hold it, and identity is what was read.
    bool read = false;
    amb::StreamData bytes;
    std::optional<amb::FileIdentity> identity;
    // Why it was not read, naming the file.
    std::string error;
};
// Reads each file of the newest whole set within its maxBytes. When the set changes while it is
// read (another copy of the game finishing a save), it is looked up and read again, a few times at
// most. A save file is read through a link, a temporary never. afterRead runs after each file is
// read (tests change the folder there).
std::vector<ReadFile> readNewestSet(const std::vector<std::string>& paths, const std::vector<std::uint64_t>& maxBytes,
    const std::function<void(std::size_t file)>& afterRead = {});

// Finishes or drops what a killed save left: with the marker, every temporary it names was whole
// before the first rename, so those left are renamed on; without it, or with one that does not
// hold, the temporaries are dropped and the files in place are the last set. Every leftover of
// the exact names a save writes (temporaries, backups, the marker and its temporary, any process's)
// is removed, links at those names too; no other file is touched. A rename refused leaves
// everything as it is for the next save or start. What the player should know is printed and added to told
// when given. Returns true when files were renamed.
bool recoverSaveSet(const std::vector<std::string>& paths, std::vector<std::string>* told = nullptr);
