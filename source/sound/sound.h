// amb::Sound: one sound effect decoded whole into an OpenAL buffer, played on
// sources taken from one pool shared by every sound (at most maxSources).
#pragma once

#include <string>
#include <vector>

#pragma GCC visibility push(default)
namespace amb {

class Sound {
public:
    // One pool entry, in creation order.
    struct PoolEntry {
        Sound* owner = nullptr; // the sound that last took it (not owned)
        unsigned source = 0;    // 0 while none
        int priority = 0;       // given by the owner's last play
    };

    // File is WAV or Ogg Vorbis, told apart by its first four bytes. The int is not used.
    Sound(std::string const& file, int);
    // Decodes the other's file again into a buffer of its own, without a slot.
    Sound(Sound const& other);
    Sound& operator=(Sound const& other);
    ~Sound();

    void loadBuffer(std::string const& file);
    void reload();
    void play(bool forceNewSource, int priority);
    // Takes a pool entry; false when it keeps its own or gets none.
    bool instanciateSource(bool forceNewSource, int priority);
    void assignBuffer(unsigned source);

    // The source of its pool entry, 0 without one.
    unsigned source() const;
    // Paused and initial count as playing; only stopped does not.
    bool isPlaying() const;
    void setPosition(float x, float y, float z);
    void setMinDistance(float distance);
    void setAttenuation(float factor);

    std::string const& file() const { return m_file; }
    unsigned buffer() const { return m_buffer; }
    int slot() const { return m_slot; }

    static unsigned sourceCount();
    static void setMaxSources(unsigned count);

    static std::vector<PoolEntry>& allSources;
    static unsigned maxSources;

private:
    void takeEntry(int index, int priority);
    // Detaches and stops every pool source that holds this sound's buffer.
    void releaseSources(bool forget);

    std::string m_file;
    unsigned m_buffer = 0;
    int m_slot = -1;
};

} // namespace amb
#pragma GCC visibility pop
