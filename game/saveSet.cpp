// Writing a set of save files so that a kill at any moment leaves one whole set.
#include "game/saveSet.h"

#include "files/fileSystem.h"
#include "stream/streamData.h"

#include <cstdio>

std::string saveTemporary(const std::string& path) { return path + ".tmp"; }

SaveSet::SaveSet(std::vector<std::string> paths) : m_paths(std::move(paths))
{
    for (const std::string& p : m_paths)
        std::remove(saveTemporary(p).c_str());
}

bool SaveSet::write(const amb::StreamData& data)
{
    if (m_failed || m_written >= m_paths.size())
        return m_failed = true, false;
    // The stream's own save goes through a name of its own and a flush, so the temporary only
    // ever appears whole.
    if (!data.save(saveTemporary(m_paths[m_written]))) {
        m_failed = true;
        return false;
    }
    ++m_written;
    return true;
}

bool SaveSet::commit()
{
    if (m_failed || m_written != m_paths.size()) {
        for (std::size_t i = 0; i < m_written; ++i)
            std::remove(saveTemporary(m_paths[i]).c_str());
        return false;
    }
    bool ok = true;
    for (const std::string& p : m_paths)
        ok = std::rename(saveTemporary(p).c_str(), p.c_str()) == 0 && ok;
    return ok;
}

bool saveAsSet(const std::vector<SaveSetFile>& files)
{
    std::vector<std::string> paths;
    for (const SaveSetFile& f : files)
        paths.push_back(f.path);
    SaveSet set(std::move(paths));
    for (const SaveSetFile& f : files) {
        // One content at a time: the world's tiles alone are tens of megabytes.
        amb::StreamData data;
        f.write(data);
        if (!set.write(data))
            break;
    }
    return set.commit();
}

bool recoverSaveSet(const std::vector<std::string>& paths)
{
    std::size_t first = paths.size();
    for (std::size_t i = paths.size(); i-- > 0 && amb::fileExists(saveTemporary(paths[i]));)
        first = i;
    bool anyBefore = false;
    for (std::size_t i = 0; i < first; ++i)
        anyBefore = anyBefore || amb::fileExists(saveTemporary(paths[i]));
    // Temporaries written in order and renamed in order: a whole tail of the set is a rename
    // cut short; anything else is a write cut short, and the files in place are the last set.
    for (const std::string& p : paths)
        std::remove((saveTemporary(p) + ".saving").c_str());
    if (anyBefore || first == paths.size()) {
        for (const std::string& p : paths)
            std::remove(saveTemporary(p).c_str());
        return false;
    }
    for (std::size_t i = first; i < paths.size(); ++i)
        std::rename(saveTemporary(paths[i]).c_str(), paths[i].c_str());
    std::printf("%s: a save cut short was finished\n", paths[first].c_str());
    return true;
}
