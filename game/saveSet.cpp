// Writing a set of save files so that a kill at any moment leaves one whole set.
#include "game/saveSet.h"

#include "files/fileAccess.h"
#include "files/fileWrite.h"
#include "game/saveFolder.h"
#include "stream/streamData.h"
#include "terra/chunkSnapshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The old file kept under a second name while the set is renamed, to be put back when a rename fails.
std::string backupOf(const std::string& path) { return amb::processTemporary(path, ".prev-"); }

std::string nameOf(const std::string& path) { return fs::path(path).filename().string(); }

// A name some save of this set writes and removes again: temporaries (and those an earlier version
// wrote with ".saving" after them), backups, the marker and the marker's temporaries, and the
// temporaries of kept copies.
bool isSaveLeftover(const std::string& name, const std::vector<std::string>& paths, const std::string& marker)
{
    const std::string m = nameOf(marker);
    if (name == m || name == m + ".saving" || isNumberedName(name, m + ".tmp-"))
        return true;
    for (const std::string& p : paths) {
        const std::string f = nameOf(p);
        if (isNumberedName(name, f + ".tmp-") || isNumberedName(name, f + ".tmp-", ".saving") ||
            isNumberedName(name, f + ".prev-") || isNumberedName(name, f + ".copy-"))
            return true;
    }
    return false;
}

} // namespace

std::string saveTemporary(const std::string& path) { return amb::processTemporary(path, ".tmp-"); }

std::string saveSetMarker(const std::vector<std::string>& paths)
{
    return paths.empty() ? std::string() : paths.front() + ".set-ready";
}

SaveSet::SaveSet(std::vector<std::string> paths) : m_paths(std::move(paths)) { dropTemporaries(); }

SaveSet::~SaveSet()
{
    if (!m_committed)
        dropTemporaries();
}

void SaveSet::dropTemporaries()
{
    // Only this process's own files: a link or a folder at such a name is left for the write to refuse.
    for (const std::string& p : m_paths)
        if (amb::isPlainFile(saveTemporary(p)))
            amb::removeEntry(saveTemporary(p));
}

SaveContent::SaveContent(amb::StreamData data) { add(std::move(data)); }

void SaveContent::add(amb::StreamData data) { m_pieces.push_back(Piece{std::move(data), nullptr}); }

void SaveContent::add(std::shared_ptr<terra::ChunkSnapshot> chunks)
{
    m_pieces.push_back(Piece{amb::StreamData(), std::move(chunks)});
}

std::uint64_t SaveContent::size() const
{
    std::uint64_t n = 0;
    for (const Piece& p : m_pieces)
        n += p.chunks ? p.chunks->bytes() : p.stream.size();
    return n;
}

namespace {

// A snapshot's chunks in file order, a few at a time through one buffer.
bool writeChunks(terra::ChunkSnapshot& chunks, amb::NewFile& file)
{
    constexpr std::uint32_t perWrite = 8;
    constexpr std::size_t chunkTiles = terra::Chunk::tileCount;
    const auto buffer = std::make_unique_for_overwrite<terra::Tile[]>(chunkTiles * perWrite);
    std::uint32_t filled = 0;
    const auto flush = [&] {
        const std::size_t bytes = filled * terra::ChunkSnapshot::chunkBytes;
        filled = 0;
        return bytes == 0 || file.write(buffer.get(), bytes);
    };
    bool ok = true;
    for (std::uint32_t cx = 0; ok && cx < chunks.chunksX(); ++cx)
        for (std::uint32_t cy = 0; ok && cy < chunks.chunksY(); ++cy) {
            chunks.read(cx, cy, buffer.get() + filled * chunkTiles);
            if (++filled == perWrite)
                ok = flush();
        }
    return ok && flush();
}

} // namespace

bool SaveContent::writeTo(amb::NewFile& file) const
{
    for (const Piece& p : m_pieces)
        if (p.chunks ? !writeChunks(*p.chunks, file)
                     : p.stream.size() > 0 && !file.write(p.stream.data(), p.stream.size()))
            return false;
    return true;
}

bool SaveContent::save(const std::string& path, std::string* error) const
{
    std::string why;
    const bool ok = amb::writeFileWhole(
        path, saveTemporary(path), [this](amb::NewFile& file) { return writeTo(file); }, why);
    if (!ok && error)
        *error = why;
    return ok;
}

bool SaveSet::write(const SaveContent& content)
{
    if (m_failed || m_written >= m_paths.size())
        return m_failed = true, false;
    // The temporary is made fresh and flushed; the marker written after every temporary makes them count.
    amb::NewFile file;
    std::string why;
    if (!amb::fillNewFile(
            file, saveTemporary(m_paths[m_written]), [&](amb::NewFile& f) { return content.writeTo(f); }, why)) {
        m_error = nameOf(m_paths[m_written]) + " could not be written (" + why + "); the previous files are kept";
        m_failed = true;
        return false;
    }
    m_identities.push_back(file.identity());
    ++m_written;
    return true;
}

bool SaveSet::commit()
{
    if (m_failed || m_written != m_paths.size()) {
        if (m_error.empty())
            m_error = "not every file was written; the previous files are kept";
        dropTemporaries();
        return false;
    }
    const std::string folder = saveFolderOf(m_paths.front());
    const std::string marker = saveSetMarker(m_paths);
    std::string names;
    for (const std::string& p : m_paths)
        names += saveTemporary(p) + "\n";
    // The temporaries' names are on the disk before the marker that names them.
    amb::syncFolder(folder);
    // A marker standing is a save cut short that is still to be finished: its temporaries hold the
    // newest save, and only that marker says so. It is never written over; a link at its name is no
    // marker: it goes, and what it leads to stays.
    if (!amb::isPlainFile(marker))
        amb::removeEntry(marker);
    std::string why;
    if (!amb::writeFileWhole(marker, saveTemporary(marker), names.data(), names.size(), why, false)) {
        if (amb::isPlainFile(marker))
            why = marker + " stands: a save cut short is still to be finished there";
        m_error = "the save could not be marked complete (" + why + "); the previous files are kept";
        dropTemporaries();
        return false;
    }
    // A file in place of its own is kept under a second name until the set is in; a link in place
    // is replaced by the rename, and what it leads to is left alone.
    std::vector<bool> backedUp(m_paths.size(), false), existed(m_paths.size(), false);
    for (std::size_t i = 0; i < m_paths.size(); ++i) {
        amb::removeEntry(backupOf(m_paths[i]));
        existed[i] = pathPresent(m_paths[i]);
        backedUp[i] = amb::isPlainFile(m_paths[i]) && amb::linkFile(m_paths[i], backupOf(m_paths[i]));
        if (amb::isLink(m_paths[i]))
            m_notes.push_back(m_paths[i] +
                " was a link to a file elsewhere: the save put a file of its own in "
                "its place and left that file as it was");
    }
    std::size_t renamed = 0;
    int renameError = 0;
    for (; renamed < m_paths.size(); ++renamed)
        if (std::rename(saveTemporary(m_paths[renamed]).c_str(), m_paths[renamed].c_str()) != 0) {
            renameError = errno;
            break;
        }
    if (renamed == m_paths.size()) {
        amb::removeEntry(marker);
        for (std::size_t i = 0; i < m_paths.size(); ++i)
            if (backedUp[i])
                amb::removeEntry(backupOf(m_paths[i]));
        m_committed = true;
        if (!amb::syncFolder(folder)) {
            m_error = "the files were written but " + folder + " could not be flushed";
            return false;
        }
        return true;
    }
    m_notes.clear();
    // Half a set is no save: the files already renamed are put back where that can be done. A file
    // renamed over one without a backup is the only copy of its part of the new save: it stays.
    amb::removeEntry(marker);
    std::vector<std::string> mixed;
    for (std::size_t i = 0; i < renamed; ++i) {
        const bool back = backedUp[i] ? std::rename(backupOf(m_paths[i]).c_str(), m_paths[i].c_str()) == 0
                                      : !existed[i] && amb::removeEntry(m_paths[i]);
        if (!back)
            mixed.push_back(nameOf(m_paths[i]));
    }
    dropTemporaries();
    for (std::size_t i = renamed; i < m_paths.size(); ++i)
        if (backedUp[i])
            amb::removeEntry(backupOf(m_paths[i]));
    amb::syncFolder(folder);
    const std::string failed =
        nameOf(m_paths[renamed]) + " could not be put in place (" + std::strerror(renameError) + ")";
    if (mixed.empty()) {
        m_error = failed + "; the previous files are kept";
        return false;
    }
    std::string list;
    for (const std::string& m : mixed)
        list += (list.empty() ? "" : ", ") + m;
    m_error = failed + ", and the previous " + list + " could not be put back: " + list +
        " now hold the new save, the other files the previous one";
    return false;
}

bool saveAsSet(const std::vector<SaveSetFile>& files, std::string* error, std::vector<std::string>* notes,
    std::vector<amb::FileIdentity>* written)
{
    std::vector<std::string> paths;
    for (const SaveSetFile& f : files)
        paths.push_back(f.path);
    SaveSet set(std::move(paths));
    for (const SaveSetFile& f : files)
        if (!set.write(f.content))
            break;
    const bool ok = set.commit();
    if (!ok && error)
        *error = set.error();
    if (notes)
        *notes = set.notes();
    if (written && ok)
        *written = set.written();
    return ok;
}

namespace {

// A save cut short: every temporary its marker names was whole before the first rename, and
// those left, a tail of the set from first on, are the newest files.
struct CutShort {
    std::vector<std::string> temporaries;
    std::size_t first = 0;
    // A marker that cannot be read, said to the player when it is dropped.
    std::string problem;
};

// The temporaries a marker names, one a line; empty when it is not one a save of these paths wrote.
std::vector<std::string> markerNames(
    const std::string& marker, const std::vector<std::string>& paths, const std::string& folder, std::string& problem)
{
    amb::StreamData data;
    std::string why;
    if (!loadSaveFile(marker, saveSetMarkerMaxBytes, data, why, false)) {
        problem = why;
        return {};
    }
    std::vector<std::string> names;
    std::istringstream lines(std::string(data.data(), data.size()));
    for (std::string line; std::getline(lines, line);)
        names.push_back(line);
    if (names.size() != paths.size())
        return {};
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (saveFolderOf(names[i]) != folder || !isNumberedName(nameOf(names[i]), nameOf(paths[i]) + ".tmp-"))
            return {};
    return names;
}

CutShort cutShortSave(const std::vector<std::string>& paths)
{
    CutShort found;
    found.first = paths.size();
    const std::string marker = saveSetMarker(paths);
    if (!amb::isPlainFile(marker))
        return found;
    const std::vector<std::string> names = markerNames(marker, paths, saveFolderOf(paths.front()), found.problem);
    if (names.empty())
        return found;
    // Renamed in order: what is left must be a tail of the set, each beside its own file.
    std::size_t first = paths.size();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const bool left = amb::isPlainFile(names[i]);
        if (left && first == paths.size())
            first = i;
        if (!left && first != paths.size())
            return found;
    }
    found.temporaries = names;
    found.first = first;
    return found;
}

} // namespace

std::vector<std::string> newestSaveSet(const std::vector<std::string>& paths)
{
    std::vector<std::string> newest = paths;
    if (paths.empty())
        return newest;
    const CutShort cut = cutShortSave(paths);
    for (std::size_t i = cut.first; i < paths.size(); ++i)
        newest[i] = cut.temporaries[i];
    return newest;
}

namespace {

// What is at each file of the set now, looked at as readNewestSet reads it.
std::vector<std::optional<amb::FileIdentity>> identitiesAt(
    const std::vector<std::string>& from, const std::vector<std::string>& paths)
{
    std::vector<std::optional<amb::FileIdentity>> found(from.size());
    for (std::size_t i = 0; i < from.size(); ++i)
        if (amb::FileIdentity id; amb::identityOf(from[i], from[i] == paths[i], id))
            found[i] = id;
    return found;
}

} // namespace

std::vector<ReadFile> readNewestSet(const std::vector<std::string>& paths, const std::vector<std::uint64_t>& maxBytes,
    const std::function<void(std::size_t file)>& afterRead)
{
    std::vector<ReadFile> files;
    for (int tries = 0; tries < 5; ++tries) {
        const std::vector<std::string> from = newestSaveSet(paths);
        const std::vector<std::optional<amb::FileIdentity>> before = identitiesAt(from, paths);
        files.assign(paths.size(), ReadFile());
        for (std::size_t i = 0; i < paths.size(); ++i) {
            ReadFile& f = files[i];
            f.from = from[i];
            f.present = pathPresent(f.from);
            if (f.present)
                f.read = loadSaveFile(f.from, maxBytes[i], f.bytes, f.error, f.from == paths[i]);
            else
                f.error = f.from + " is missing";
            if (f.read)
                f.identity = before[i];
            if (afterRead)
                afterRead(i);
        }
        // A file renamed or replaced meanwhile could leave half of one save with half of another.
        if (newestSaveSet(paths) == from && identitiesAt(from, paths) == before)
            break;
    }
    return files;
}

bool recoverSaveSet(const std::vector<std::string>& paths, std::vector<std::string>* told)
{
    if (paths.empty())
        return false;
    const std::string folder = saveFolderOf(paths.front());
    const auto tell = [told](const std::string& message) {
        std::printf("warning: %s\n", message.c_str());
        if (told)
            told->push_back(message);
    };
    const CutShort cut = cutShortSave(paths);
    if (!cut.problem.empty())
        tell(cut.problem + ": it was dropped with the temporaries of its save, and the previous save files are kept");
    for (std::size_t i = cut.first; i < paths.size(); ++i)
        if (std::rename(cut.temporaries[i].c_str(), paths[i].c_str()) != 0) {
            // The rest stays as it is, marker and all: the next save or start tries again.
            tell(paths[i] + " could not be put in place from " + cut.temporaries[i] + " (" + std::strerror(errno) +
                "), which still holds the newest save: nothing is saved over it until it is in place");
            amb::syncFolder(folder);
            return i > cut.first;
        }
    const bool finished = cut.first < paths.size();
    if (finished)
        std::printf("%s: a save cut short was finished\n", paths[cut.first].c_str());
    // Whatever else is left is an unfinished write or a backup of files now in place. Each name is
    // taken as the entry itself: a link there goes, what it leads to stays.
    std::error_code ec;
    std::vector<std::string> leftovers;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
        if (isSaveLeftover(e.path().filename().string(), paths, saveSetMarker(paths)))
            leftovers.push_back(e.path().string());
    for (const std::string& p : leftovers)
        amb::removeEntry(p);
    amb::syncFolder(folder);
    return finished;
}
