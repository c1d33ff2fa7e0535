// amb::Vorbis: interleaved 16-bit PCM decoded from an Ogg Vorbis file with
// stb_vorbis (the decoder itself lives in Debian's libstb).
#pragma once

#include "sound/soundGenerator.h"

#include <string>

struct stb_vorbis;

#pragma GCC visibility push(default)
namespace amb {

class Vorbis : public SoundGenerator {
public:
    // On failure prints "error" and has no decoder: every read gives 0 bytes.
    explicit Vorbis(std::string const& file);
    ~Vorbis() override;

    int sampleRate() const override { return m_sampleRate; }
    int channelCount() const override { return m_channels; }
    int bitsPerSample() const override { return 16; }
#ifdef AMB_GAME_BUILD
    void readBytes(Chunk& chunk, unsigned n) override;
#endif
    int fillBuffer(Chunk& chunk) override;
    void restart() override;

    // Stream length in frames.
    unsigned length() const;
    unsigned offset() const;
    void seek(unsigned sample);
    // Decodes the whole stream into the chunk.
    void readAll(Chunk& chunk);

    bool isOpen() const { return m_decoder != nullptr; }

private:
    // Decodes at most maxFrames frames at byte offset `at`; returns the frames.
    int decodeInto(Chunk& chunk, std::size_t at, int maxFrames);

    stb_vorbis* m_decoder = nullptr;
    int m_sampleRate = 0;
    int m_channels = 0;
};

} // namespace amb
#pragma GCC visibility pop
