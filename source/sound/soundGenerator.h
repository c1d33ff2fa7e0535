// amb::SoundGenerator: a source of interleaved PCM bytes (WAV, Ogg Vorbis or
// the caller's own) that sounds decode whole and streams pull one second at a time.
#pragma once

#include <cstdint>
#include <vector>

#pragma GCC visibility push(default)
namespace amb {

class SoundGenerator {
public:
    // The unit in which every PCM source hands data to OpenAL.
    struct Chunk {
        std::vector<char> buffer;
        std::int32_t count = 0; // valid bytes at the start of buffer
    };

    SoundGenerator();
    virtual ~SoundGenerator();

    virtual int sampleRate() const = 0;
    virtual int channelCount() const = 0;
    virtual int bitsPerSample() const = 0;
#ifdef AMB_GAME_BUILD
    // channelCount x ((sampleRate x bitsPerSample) / 8).
    virtual int bytesPerSecond() const;
    // Reads up to n bytes from the current position; count := bytes read.
    virtual void readBytes(Chunk& chunk, unsigned n) = 0;
#endif
    // Next piece of about one second; returns the bytes given (0 at the end).
    virtual int fillBuffer(Chunk& chunk) = 0;
    virtual void restart() = 0;

    // 0 mono 8-bit, 1 mono 16-bit, 2 stereo 8-bit, 3 anything else.
    int format() const;
    // The bytes of one second, whatever the name says.
    int samplesNumberForOneSecond() const;

    SoundGenerator(SoundGenerator const&) = delete;
    SoundGenerator& operator=(SoundGenerator const&) = delete;
};

} // namespace amb
#pragma GCC visibility pop
