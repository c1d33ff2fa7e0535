// amb::SoundStream: plays a PCM source through two OpenAL buffers that a
// thread of the stream's own keeps refilling, about one second at a time.
#pragma once

#include "sound/soundGenerator.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#pragma GCC visibility push(default)
namespace amb {

class SoundStream {
public:
    SoundStream();
    explicit SoundStream(SoundGenerator& generator);
    virtual ~SoundStream();

    // Resumes a paused stream; otherwise (re)starts it from the beginning.
    void play(bool loop);
    void pause();
    // Ends the stream thread and waits for it.
    void stop();

    // 0 stopped, 1 playing, 2 paused.
    int status() const;
    bool stopped() const;
    bool paused() const;

    // Act only while the stream thread has a source.
    void setVolume(float gain);
    void setPitch(float pitch);
    void setPosition(float x, float y, float z);

    // The stream thread's steps.
    void streamBuffer(int buffer, SoundGenerator::Chunk const& chunk);
    bool feedBuffers();
    void feedQueue();
    void updateThread();

    SoundStream(SoundStream const&) = delete;
    SoundStream& operator=(SoundStream const&) = delete;

protected:
    SoundGenerator* m_generator = nullptr; // not owned
    unsigned m_buffers[2] = {0, 0};
    unsigned m_source = 0;
    std::deque<SoundGenerator::Chunk> m_ready; // decoded, waiting for a free buffer
    std::deque<SoundGenerator::Chunk> m_spare; // played, waiting to be refilled
    mutable std::mutex m_mutex;                // running, status, making and deleting source and buffers
    std::thread m_thread;
    bool m_running = false;
    int m_status = 0;
    std::atomic<bool> m_loop{false};
};

} // namespace amb
#pragma GCC visibility pop
