// Pooled sound effects: whole-file decoding into one buffer and the shared
// source pool with its reuse and priority rule.
#include "sound/sound.h"

#include "sound/alSupport.h"
#include "sound/audioContext.h"
#include "sound/vorbis.h"
#include "sound/wave.h"

#include <cstdio>
#include <cstring>

namespace amb {

// Never destroyed: sounds held by program-wide tables are deleted at exit, in no fixed order with
// this list, and each one still walks it then.
std::vector<Sound::PoolEntry>& Sound::allSources = *new std::vector<Sound::PoolEntry>();
// The pool grows up to this many entries before sounds compete by priority. setMaxSources changes
// it, but a pool already larger is not shrunk.
unsigned Sound::maxSources = 16;

// Without a current context no buffer is generated, and loadBuffer then only decodes the file.
Sound::Sound(std::string const& file, int) : m_file(file)
{
    AudioContext::ensureAudioContextExitst();
    if (audio::contextCurrent())
        alGenBuffers(1, &m_buffer);
    loadBuffer(m_file);
}

// A copy decodes the file again into a buffer of its own instead of sharing the other sound's
// buffer.
Sound::Sound(Sound const& other) : Sound(other.m_file, 1) {}

// An existing buffer is kept and refilled, and this sound's sources get it back afterwards.
Sound& Sound::operator=(Sound const& other)
{
    m_file = other.m_file;
    if (m_buffer == 0 && audio::contextCurrent())
        alGenBuffers(1, &m_buffer);
    loadBuffer(m_file);
    return *this;
}

Sound::~Sound()
{
    // OpenAL refuses to delete a buffer that a source still holds; and the
    // pool must not keep a pointer to a sound that is gone.
    releaseSources(true);
    if (m_buffer != 0)
        alDeleteBuffers(1, &m_buffer);
}

// With forget false the entries stay owned, so loadBuffer can hand the refilled buffer back to
// them.
void Sound::releaseSources(bool forget)
{
    for (PoolEntry& e : allSources) {
        if (e.owner != this)
            continue;
        if (e.source != 0) {
            alSourceStop(e.source);
            alSourcei(e.source, AL_BUFFER, 0);
        }
        if (forget)
            e.owner = nullptr;
    }
}

void Sound::loadBuffer(std::string const& file)
{
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        std::printf("Failed to open the file, %s\n", file.c_str());
        return;
    }
    char magic[4] = {0, 0, 0, 0};
    const std::size_t got = std::fread(magic, 1, 4, f);
    std::fclose(f);

    SoundGenerator::Chunk chunk;
    int format = 0;
    int rate = 0;
    if (got == 4 && std::memcmp(magic, "RIFF", 4) == 0) {
        Wave wave(file);
        wave.readAll(chunk);
        format = wave.format();
        rate = wave.sampleRate();
    } else if (got == 4 && std::memcmp(magic, "OggS", 4) == 0) {
        Vorbis vorbis(file);
        vorbis.readAll(chunk);
        format = vorbis.format();
        rate = vorbis.sampleRate();
    } else {
        std::printf("Error: %s format is not supported...\n", file.c_str());
        return;
    }
    if (m_buffer == 0 || !audio::contextCurrent())
        return;

    // A buffer held by a source cannot be refilled: detach it from this
    // sound's sources, and give it back to them once loaded.
    releaseSources(false);
    // Data is cut to whole frames: stereo16 uses 4-byte frames, so 1023 bytes become 1020.
    const int frame = audio::alFrameBytes(format);
    const int bytes = chunk.count - chunk.count % frame;
    // Clears any error latched earlier, so the check below reads only alBufferData's result.
    alGetError();
    alBufferData(m_buffer, audio::alFormat(format), chunk.buffer.data(), bytes, rate);
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR)
        std::printf("Failed to create the sbuffer, %d\n", error);
    for (PoolEntry& e : allSources)
        if (e.owner == this && e.source != 0)
            assignBuffer(e.source);
}

void Sound::reload() { loadBuffer(m_file); }

// Deletes the entry's old OpenAL source; the entry keeps source 0 until instanciateSource
// generates a new one.
void Sound::takeEntry(int index, int priority)
{
    PoolEntry& e = allSources[static_cast<std::size_t>(index)];
    if (e.source != 0) {
        alSourceStop(e.source);
        alSourcei(e.source, AL_BUFFER, 0);
        alDeleteSources(1, &e.source);
    }
    // The sound that held it stops addressing a source that is no longer its own.
    if (e.owner && e.owner != this && e.owner->m_slot == index)
        e.owner->m_slot = -1;
    e = PoolEntry{this, 0, priority};
    m_slot = index;
}

// Slot choice runs in this order: the last entry with no owner or no source; else the first entry
// not playing; else a new entry while under maxSources; else the lowest-priority entry, if that
// priority is strictly lower. With 16 entries playing and lowest priority 2, a request at 3 takes
// it and a request at 2 fails.
bool Sound::instanciateSource(bool forceNewSource, int priority)
{
    // A sound that already holds a slot reuses it unless a new source is forced.
    if (!forceNewSource && m_slot >= 0)
        return false;
    // Cleared first, so a failed search leaves this sound with no slot.
    m_slot = -1;
    const int n = static_cast<int>(allSources.size());

    int take = -1;
    for (int i = 0; i < n; ++i)
        if (!allSources[static_cast<std::size_t>(i)].owner || allSources[static_cast<std::size_t>(i)].source == 0)
            take = i;
    if (take < 0) {
        for (int i = 0; i < n && take < 0; ++i) {
            // If the query fails, state stays AL_STOPPED and the entry counts as free.
            ALint state = AL_STOPPED;
            alGetSourcei(allSources[static_cast<std::size_t>(i)].source, AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING)
                take = i;
        }
    }
    if (take >= 0) {
        takeEntry(take, priority);
    } else if (static_cast<unsigned>(n) < maxSources) {
        // Added with source 0; the source is generated below, as for a taken entry.
        allSources.push_back(PoolEntry{this, 0, priority});
        m_slot = n;
    } else {
        int lowest = -1;
        for (int i = 0; i < n; ++i)
            if (lowest < 0 ||
                allSources[static_cast<std::size_t>(i)].priority <
                    allSources[static_cast<std::size_t>(lowest)].priority)
                lowest = i;
        if (lowest < 0 || allSources[static_cast<std::size_t>(lowest)].priority >= priority)
            return false;
        takeEntry(lowest, priority);
    }

    PoolEntry& e = allSources[static_cast<std::size_t>(m_slot)];
    alGenSources(1, &e.source);
    assignBuffer(e.source);
    return true;
}

void Sound::assignBuffer(unsigned source) { alSourcei(source, AL_BUFFER, static_cast<ALint>(m_buffer)); }

// The result of instanciateSource is ignored: a kept slot still plays its own source, and a failed
// search leaves source() at 0.
void Sound::play(bool forceNewSource, int priority)
{
    if (!audio::contextCurrent())
        return;
    instanciateSource(forceNewSource, priority);
    const ALuint src = source();
    if (src == 0)
        return;
    alGetError();
    alSourcei(src, AL_LOOPING, AL_FALSE);
    alSourcePlay(src);
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR)
        std::fprintf(stderr, "Error occured (%x) when try to play the sound source %d\n", error, src);
}

// Returns 0 for a sound without a slot, and the setters below then do nothing.
unsigned Sound::source() const
{
    if (m_slot < 0 || static_cast<std::size_t>(m_slot) >= allSources.size())
        return 0;
    return allSources[static_cast<std::size_t>(m_slot)].source;
}

// Any state other than stopped counts, so a paused or initial source reports true.
bool Sound::isPlaying() const
{
    const ALuint src = source();
    if (m_slot < 0)
        return false;
    ALint state = AL_STOPPED;
    alGetSourcei(src, AL_SOURCE_STATE, &state);
    return state != AL_STOPPED;
}

// Settings apply only to the source held now; a source taken later is new and starts from OpenAL
// defaults.
void Sound::setPosition(float x, float y, float z)
{
    if (const ALuint src = source())
        alSource3f(src, AL_POSITION, x, y, z);
}

void Sound::setMinDistance(float distance)
{
    if (const ALuint src = source())
        alSourcef(src, AL_REFERENCE_DISTANCE, distance);
}

void Sound::setAttenuation(float factor)
{
    if (const ALuint src = source())
        alSourcef(src, AL_ROLLOFF_FACTOR, factor);
}

unsigned Sound::sourceCount() { return static_cast<unsigned>(allSources.size()); }

void Sound::setMaxSources(unsigned count) { maxSources = count; }

} // namespace amb
