// Writes a save set on a thread of its own while the game goes on: the main thread hands over the
// files taken whole in memory, polls for the result in its frame, and only then tells the player.
// One set at a time; the destructor waits for the set being written.
#pragma once

#include "game/saveSet.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct SaveResult {
    bool saved = false;
    // Why the set was not saved and what is on disk; empty when it was.
    std::string error;
    // What the player may want to know of a set that was saved.
    std::vector<std::string> notes;
    // Each file as the save put it in place, in the set's order.
    std::vector<amb::FileIdentity> written;
};

class SaveWorker {
public:
    SaveWorker() = default;
    ~SaveWorker();
    SaveWorker(const SaveWorker&) = delete;
    SaveWorker& operator=(const SaveWorker&) = delete;

    // A set was handed over and its result not collected yet.
    bool busy() const { return m_pending; }
    // Makes folder when it is missing, then writes the files as one set (saveAsSet). Only when
    // not busy.
    void start(std::string folder, std::vector<SaveSetFile> files);
    // The result once the set is written, given once; nothing while it is still being written.
    std::optional<SaveResult> poll();
    // Blocks until the set being written is done (its result is still collected by poll).
    void wait();

    // Test seam: runs on the worker before any file is written (a test holds the save there).
    void setBeforeWrite(std::function<void()> hook) { m_beforeWrite = std::move(hook); }

private:
    std::thread m_thread;
    std::atomic<bool> m_done{false};
    bool m_pending = false;
    // Written by the worker before m_done is set, read by the main thread after.
    SaveResult m_result;
    std::function<void()> m_beforeWrite;
};
