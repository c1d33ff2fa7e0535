// Test fixtures for the sound tests: WAV files built byte by byte (with the
// chunk layouts the reader must walk) and Ogg files encoded by oggenc.
#pragma once

#include "tempDir.h"

#include <cstdint>
#include <string>
#include <vector>

namespace soundtest {

using Bytes = std::vector<std::uint8_t>;

using amb::test::TempDir;

struct Format {
    int channels = 1;
    int bits = 16;
    std::uint32_t rate = 8000;
    unsigned tag = 1; // format tag: 1 PCM, 3 float, 7 mu-law, 0xFFFE extensible
};

// One RIFF chunk: id, 32-bit size, payload (and the pad byte when asked).
Bytes riffChunk(std::string const& id, Bytes const& payload, bool pad = false);
// The 16-byte PCM fmt record of the format (plus extra bytes when given).
Bytes fmtChunk(Format const& f, std::size_t extra = 0);
// "RIFF" size "WAVE" then the chunks.
Bytes riffFile(std::vector<Bytes> const& chunks);
// A plain fmt + data WAV.
Bytes plainWav(Format const& f, Bytes const& samples);

// Interleaved PCM of a sine on every channel (16-bit signed or 8-bit unsigned).
Bytes sinePcm(Format const& f, double seconds, double hz, double amplitude = 0.5);
// n bytes counting up, to tell positions apart.
Bytes ramp(std::size_t n);

void writeFile(std::string const& path, Bytes const& bytes);
Bytes readFile(std::string const& path);

// Encodes with oggenc (quiet); raw input when the format is not mono/stereo WAV.
bool encodeOgg(std::string const& wavPath, std::string const& oggPath);
bool encodeRawOgg(std::string const& rawPath, Format const& f, std::string const& oggPath);

// Frames of a 32-bit float or 16-bit WAV written by OpenAL Soft's wave backend,
// reduced to the RMS and peak over all samples.
struct Level {
    double rms = 0;
    double peak = 0;
    std::size_t samples = 0;
    double audibleSeconds = 0; // time during which the first channel is not near silence
    double hz = 0;             // its zero crossings / 2 over that time
};
Level measureWav(std::string const& path);

// The byte size OpenAL reports for a buffer; -1 when it cannot tell (no context, no buffer).
int bufferSize(unsigned buffer);

} // namespace soundtest
