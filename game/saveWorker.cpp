// The save set's writer thread.
#include "game/saveWorker.h"

#include "core/threads.h"
#include "game/saveFolder.h"

SaveWorker::~SaveWorker() { wait(); }

void SaveWorker::start(std::string folder, std::vector<SaveSetFile> files)
{
    if (busy())
        return;
    m_done.store(false, std::memory_order_relaxed);
    m_pending = true;
    m_result = SaveResult();
    m_thread = std::thread([this, folder = std::move(folder), files = std::move(files)]() mutable {
        // Below the frame's threads (the main one, the renderer's), which the player watches.
        amb::setThisThreadNice(10);
        if (m_beforeWrite)
            m_beforeWrite();
        SaveResult result;
        if (!amb::makeFolder(folder))
            result.error = folder + "/ is missing and cannot be created";
        else
            result.saved = saveAsSet(files, &result.error, &result.notes, &result.written);
        // Let go before the result is seen: the world stops keeping chunks for this save.
        files.clear();
        m_result = std::move(result);
        m_done.store(true, std::memory_order_release);
    });
    // Named, so that a look at the process's threads tells it apart.
    amb::nameThread(m_thread, "hv-save");
}

std::optional<SaveResult> SaveWorker::poll()
{
    if (!m_pending || (m_thread.joinable() && !m_done.load(std::memory_order_acquire)))
        return std::nullopt;
    wait();
    m_pending = false;
    return std::move(m_result);
}

void SaveWorker::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
