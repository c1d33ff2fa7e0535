// The stream thread: decodes into two rotating OpenAL buffers every 9 ms and
// ends when the data runs out (without loop) or when the stream is stopped.
#include "sound/soundStream.h"

#include "sound/alSupport.h"
#include "sound/audioContext.h"

#include <chrono>
#include <cstdio>

namespace amb {

// With no generator, play returns before starting a thread, so this stream stays silent.
SoundStream::SoundStream() { AudioContext::ensureAudioContextExitst(); }

SoundStream::SoundStream(SoundGenerator& generator) : m_generator(&generator)
{
    AudioContext::ensureAudioContextExitst();
}

SoundStream::~SoundStream()
{
    // The thread is joined before the deques are cleared, because the thread reads and writes them
    // until it ends.
    stop();
    m_ready.clear();
    m_spare.clear();
}

void SoundStream::play(bool loop)
{
    bool wasPaused = false;
    bool wasRunning = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        wasPaused = m_status == 2;
        wasRunning = m_running;
        m_loop = loop;
        // Only a paused stream whose thread still runs is resumed in place. Looping is turned off
        // on the source because m_loop makes feedQueue restart the generator instead.
        if (wasPaused && wasRunning) {
            if (m_source != 0) {
                alSourcei(m_source, AL_LOOPING, AL_FALSE);
                alSourcePlay(m_source);
            }
            m_status = 1;
            return;
        }
    }
    // A thread that ended on its own still has to be joined here: assigning a new thread to a
    // joinable std::thread terminates the program.
    if (wasRunning)
        stop();
    else if (m_thread.joinable())
        m_thread.join();
    // Without a device the program runs silent: no thread to feed nothing.
    if (!m_generator || !audio::contextCurrent())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The status is set before the thread starts, so the thread's first check under the mutex
        // finds 1 unless it was changed in between.
        m_status = 1;
        m_running = true;
    }
    m_thread = std::thread(&SoundStream::updateThread, this);
}

void SoundStream::pause()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_running)
        return;
    m_status = 2;
    if (m_source != 0)
        alSourcePause(m_source);
}

void SoundStream::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = false;
    }
    if (m_thread.joinable())
        m_thread.join();
}

int SoundStream::status() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_status;
}

bool SoundStream::stopped() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_running && m_status == 0;
}

bool SoundStream::paused() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running && m_status == 2;
}

// Under the mutex: the thread deletes its source under it, so the id is
// never one that was deleted (or handed to another source) meanwhile.
void SoundStream::setVolume(float gain)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_source != 0)
        alSourcef(m_source, AL_GAIN, gain < 0.f ? 0.f : gain);
}

void SoundStream::setPitch(float pitch)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_source != 0)
        alSourcef(m_source, AL_PITCH, pitch);
}

void SoundStream::setPosition(float x, float y, float z)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_source != 0)
        alSource3f(m_source, AL_POSITION, x, y, z);
}

void SoundStream::streamBuffer(int buffer, SoundGenerator::Chunk const& chunk)
{
    const int format = m_generator->format();
    const int frame = audio::alFrameBytes(format);
    int bytes = chunk.count < 0 ? 0 : chunk.count;
    bytes -= bytes % frame; // a trailing part of a frame is rejected by OpenAL
    // Zero bytes still pass a valid pointer with size 0. For example, stereo 16-bit has 4-byte
    // frames, so a count of 10 is sent as 8 bytes.
    static const char silence[4] = {0, 0, 0, 0};
    const void* data = bytes > 0 ? static_cast<const void*>(chunk.buffer.data()) : silence;
    alBufferData(static_cast<ALuint>(buffer), audio::alFormat(format), data, bytes, m_generator->sampleRate());
}

// Refills each processed buffer with the oldest decoded chunk and queues it again. It returns
// false as soon as a buffer reports no bits or no chunk is ready. The played chunk moves to
// m_spare for reuse.
bool SoundStream::feedBuffers()
{
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        ALint bits = 0;
        alGetBufferi(buffer, AL_BITS, &bits);
        // That buffer stays out of the rotation.
        if (bits == 0 || m_ready.empty())
            return false;
        SoundGenerator::Chunk chunk = std::move(m_ready.front());
        m_ready.pop_front();
        streamBuffer(static_cast<int>(buffer), chunk);
        m_spare.push_back(std::move(chunk));
        alSourceQueueBuffers(m_source, 1, &buffer);
    }
    return true;
}

// Without loop, a chunk that gets no data is dropped, so both deques shrink until feedBuffers has
// nothing to queue.
void SoundStream::feedQueue()
{
    while (!m_spare.empty()) {
        SoundGenerator::Chunk chunk = std::move(m_spare.front());
        m_spare.pop_front();
        if (m_generator->fillBuffer(chunk) <= 0) {
            if (!m_loop)
                continue; // the chunk is freed: the data has ended
            m_generator->restart();
            m_generator->fillBuffer(chunk);
        }
        m_ready.push_back(std::move(chunk));
    }
}

void SoundStream::updateThread()
{
#ifdef AMB_GAME_BUILD
    std::printf("Start thread\n");
#endif
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // If the status was reset to 0 before this lock was taken, nothing is created and the
        // thread ends at once.
        if (m_status == 0) {
            m_running = false;
            return;
        }
        alGenBuffers(2, m_buffers);
        alGenSources(1, &m_source);
        m_generator->restart();
        // Primes both buffers from the start of the data. Their chunks wait in m_spare to be
        // decoded again.
        for (ALuint buffer : m_buffers) {
            SoundGenerator::Chunk chunk;
            m_generator->fillBuffer(chunk);
            streamBuffer(static_cast<int>(buffer), chunk);
            alSourceQueueBuffers(m_source, 1, &buffer);
            m_spare.push_back(std::move(chunk));
        }
        // A pause that came before the source existed holds.
        if (m_status == 1)
            alSourcePlay(m_source);
    }

    bool ended = false;
    // The first pass runs without a sleep, so the next chunks are decoded right after priming.
    for (bool first = true;; first = false) {
        if (!first)
            std::this_thread::sleep_for(std::chrono::milliseconds(9));
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_running)
                break;
        }
        const bool refilled = feedBuffers();
        feedQueue();
        ALint state = AL_STOPPED;
        alGetSourcei(m_source, AL_SOURCE_STATE, &state);
        bool finish = false;
        // When a refill succeeds on a stopped source, it plays again unless the data has already
        // ended. When the refill fails, a source that is still playing drains the queued audio
        // with ended set. Once it has stopped, the thread finishes.
        if (refilled) {
            if (state == AL_STOPPED) {
                if (!ended)
                    alSourcePlay(m_source); // it ran dry before the refill
                else
                    finish = true;
            }
        } else if (state != AL_STOPPED) {
            ended = true;
        } else {
            finish = true;
        }
        if (finish) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_running = false;
            ended = true;
        }
    }

    // The source and buffers are deleted and zeroed under the mutex, so the setters never use a
    // deleted id. A status of 0 then makes stopped() true.
    m_ready.clear();
    m_spare.clear();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        alSourceStop(m_source);
        alSourcei(m_source, AL_BUFFER, 0);
        alDeleteSources(1, &m_source);
        alDeleteBuffers(2, m_buffers);
        m_source = 0;
        m_buffers[0] = m_buffers[1] = 0;
        m_status = 0;
    }
#ifdef AMB_GAME_BUILD
    std::printf("Thread terminated");
#endif
}

} // namespace amb
