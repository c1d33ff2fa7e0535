// amb::Wave: PCM samples of a RIFF/WAVE file, read from disk as they are asked for.
// The game's build walks the optional JUNK, bext, minf and elm1 chunks; the
// library's build expects the plain fmt-then-data layout.
#pragma once

#include "sound/soundGenerator.h"

#include <cstdint>
#include <cstdio>
#include <string>

#pragma GCC visibility push(default)
namespace amb {

class Wave : public SoundGenerator {
public:
    // On any failure the wave has no file and every read gives 0 bytes.
    explicit Wave(std::string const& file);
    ~Wave() override;

    int sampleRate() const override { return static_cast<int>(m_sampleRate); }
    int channelCount() const override { return m_channels; }
    int bitsPerSample() const override { return m_bits; }
#ifdef AMB_GAME_BUILD
    void readBytes(Chunk& chunk, unsigned n) override;
#endif
    int fillBuffer(Chunk& chunk) override;
    void restart() override;

    // Length in frames.
    unsigned length() const { return m_length; }
    unsigned offset() const { return 0; }
    void seek(unsigned) {}
    // Resizes the chunk to the data size and reads the whole data.
    void readAll(Chunk& chunk);

    bool isOpen() const { return m_file != nullptr; }

private:
    bool walkChunks();
    void readFormat();
    bool formatUsable() const;
    // Integer PCM of 8 or 16 bits on one or two channels: what OpenAL is given.
    bool formatPlayable() const;
    bool readData();
    void closeFile();
    // Reads at most n bytes, never past the end of the data chunk.
    std::uint32_t readData(char* to, std::uint32_t n);

    std::FILE* m_file = nullptr;
    std::uint32_t m_dataSize = 0;
    long m_dataOffset = 0;
    std::uint32_t m_sampleRate = 0;
    unsigned m_length = 0;
    int m_bits = 0;
    int m_channels = 0;
    unsigned m_tag = 0;           // format tag, the sub-format's for WAVE_FORMAT_EXTENSIBLE
    std::uint32_t m_consumed = 0; // data bytes already read
};

} // namespace amb
#pragma GCC visibility pop
