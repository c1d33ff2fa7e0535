// Writing a set of save files so that a kill at any moment leaves one whole set.
#include "game/saveSet.h"

#include "game/saveFolder.h"
#include "stream/streamData.h"
#include "terra/chunkSnapshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ownSuffix() { return std::to_string(::getpid()); }

// The old file kept as a link while the set is renamed, to be put back when a rename fails.
std::string backupOf(const std::string& path) { return path + ".prev-" + ownSuffix(); }

std::string folderOf(const std::string& path)
{
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

std::string nameOf(const std::string& path) { return fs::path(path).filename().string(); }

bool isRegularFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(path, ec));
}

} // namespace

std::string saveFolderOf(const std::string& path) { return folderOf(path); }

std::string saveTemporary(const std::string& path) { return path + ".tmp-" + ownSuffix(); }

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
    for (const std::string& p : m_paths)
        std::remove(saveTemporary(p).c_str());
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
bool writeChunks(terra::ChunkSnapshot& chunks, std::FILE* file)
{
    constexpr std::uint32_t perWrite = 8;
    constexpr std::size_t chunkTiles = terra::Chunk::tileCount;
    const auto buffer = std::make_unique_for_overwrite<terra::Tile[]>(chunkTiles * perWrite);
    std::uint32_t filled = 0;
    const auto flush = [&] {
        const std::size_t bytes = filled * terra::ChunkSnapshot::chunkBytes;
        filled = 0;
        return std::fwrite(buffer.get(), 1, bytes, file) == bytes;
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

bool SaveContent::save(const std::string& path) const
{
    // As a stream's own save: beside the target, flushed, and renamed only once whole.
    const std::string temporary = path + ".saving";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    bool ok = true;
    for (const Piece& p : m_pieces)
        if (p.chunks)
            ok = ok && writeChunks(*p.chunks, file);
        else
            ok = ok &&
                (p.stream.size() == 0 || std::fwrite(p.stream.data(), 1, p.stream.size(), file) == p.stream.size());
    ok = std::fflush(file) == 0 && ok;
    ok = ::fsync(::fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    const int why = errno;
    std::remove(temporary.c_str());
    errno = why;
    return false;
}

bool SaveSet::write(const SaveContent& content)
{
    if (m_failed || m_written >= m_paths.size())
        return m_failed = true, false;
    // The content's save goes through a name of its own and a flush, so the temporary only ever
    // appears whole.
    if (!content.save(saveTemporary(m_paths[m_written]))) {
        m_error = nameOf(m_paths[m_written]) + " could not be written (" + std::strerror(errno) +
            "); the previous files are kept";
        m_failed = true;
        return false;
    }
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
    const std::string folder = folderOf(m_paths.front());
    const std::string marker = saveSetMarker(m_paths);
    amb::StreamData names;
    for (const std::string& p : m_paths) {
        const std::string line = saveTemporary(p) + "\n";
        names.write(line.data(), 1, static_cast<std::uint32_t>(line.size()));
    }
    // The temporaries are flushed: from here on the set is whole on disk.
    if (!names.save(marker)) {
        m_error = "the save could not be marked complete (" + std::string(std::strerror(errno)) +
            "); the previous files are kept";
        dropTemporaries();
        return false;
    }
    std::vector<bool> backedUp(m_paths.size(), false);
    for (std::size_t i = 0; i < m_paths.size(); ++i) {
        std::remove(backupOf(m_paths[i]).c_str());
        backedUp[i] = isRegularFile(m_paths[i]) && ::link(m_paths[i].c_str(), backupOf(m_paths[i]).c_str()) == 0;
    }
    std::size_t renamed = 0;
    int renameError = 0;
    for (; renamed < m_paths.size(); ++renamed)
        if (std::rename(saveTemporary(m_paths[renamed]).c_str(), m_paths[renamed].c_str()) != 0) {
            renameError = errno;
            break;
        }
    if (renamed == m_paths.size()) {
        std::remove(marker.c_str());
        for (std::size_t i = 0; i < m_paths.size(); ++i)
            if (backedUp[i])
                std::remove(backupOf(m_paths[i]).c_str());
        m_committed = true;
        if (!amb::syncFolder(folder)) {
            m_error = "the files were written but " + folder + " could not be flushed";
            return false;
        }
        return true;
    }
    // Half a set is no save: the files already renamed are put back.
    std::remove(marker.c_str());
    std::vector<std::string> mixed;
    for (std::size_t i = 0; i < renamed; ++i) {
        const bool back = backedUp[i] ? std::rename(backupOf(m_paths[i]).c_str(), m_paths[i].c_str()) == 0
                                      : std::remove(m_paths[i].c_str()) == 0;
        if (!back)
            mixed.push_back(nameOf(m_paths[i]));
    }
    dropTemporaries();
    for (std::size_t i = renamed; i < m_paths.size(); ++i)
        if (backedUp[i])
            std::remove(backupOf(m_paths[i]).c_str());
    amb::syncFolder(folder);
    const std::string why =
        nameOf(m_paths[renamed]) + " could not be put in place (" + std::strerror(renameError) + ")";
    if (mixed.empty()) {
        m_error = why + "; the previous files are kept";
        return false;
    }
    std::string list;
    for (const std::string& m : mixed)
        list += (list.empty() ? "" : ", ") + m;
    m_error = why + ", and the previous " + list + " could not be put back: " + list +
        " now hold the new save, the other files the previous one";
    return false;
}

bool saveAsSet(const std::vector<SaveSetFile>& files, std::string* error)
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
    return ok;
}

bool recoverSaveSet(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return false;
    const std::string folder = folderOf(paths.front());
    const std::string marker = saveSetMarker(paths);
    bool finished = false;
    amb::StreamData names;
    if (isRegularFile(marker) && names.load(marker)) {
        std::vector<std::string> temporaries;
        std::istringstream lines(std::string(names.data(), names.size()));
        for (std::string line; std::getline(lines, line);)
            temporaries.push_back(line);
        // Renamed in order: what is left must be a tail of the set, each beside its own file.
        bool holds = temporaries.size() == paths.size();
        std::size_t first = paths.size();
        for (std::size_t i = 0; holds && i < paths.size(); ++i) {
            holds =
                folderOf(temporaries[i]) == folder && nameOf(temporaries[i]).rfind(nameOf(paths[i]) + ".tmp", 0) == 0;
            const bool left = holds && isRegularFile(temporaries[i]);
            if (left && first == paths.size())
                first = i;
            holds = holds && (left || first == paths.size());
        }
        if (holds && first < paths.size()) {
            for (std::size_t i = first; i < paths.size(); ++i)
                std::rename(temporaries[i].c_str(), paths[i].c_str());
            std::printf("%s: a save cut short was finished\n", paths[first].c_str());
            finished = true;
        }
    }
    // Whatever else is left is an unfinished write or a backup of files now in place.
    std::error_code ec;
    std::vector<fs::path> leftovers;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        bool leftover = name.rfind(nameOf(marker), 0) == 0;
        for (const std::string& p : paths)
            leftover = leftover || name.rfind(nameOf(p) + ".tmp", 0) == 0 || name.rfind(nameOf(p) + ".prev-", 0) == 0;
        if (leftover && e.is_regular_file(ec))
            leftovers.push_back(e.path());
    }
    for (const fs::path& p : leftovers)
        std::remove(p.c_str());
    amb::syncFolder(folder);
    return finished;
}
