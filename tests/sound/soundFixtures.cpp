// Builders for WAV bytes, oggenc calls and the level meter of recorded output.
#include "soundFixtures.h"

#include <AL/al.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace soundtest {

namespace {
// Little-endian, as RIFF stores its fields; putU32 writes the low word first.
void putU16(Bytes& b, std::uint32_t v)
{
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void putU32(Bytes& b, std::uint32_t v)
{
    putU16(b, v & 0xFFFF);
    putU16(b, v >> 16);
}
std::uint32_t getU32(Bytes const& b, std::size_t at)
{
    // The top byte is widened to 32 bits before the shift, since shifting a promoted int of 128 or
    // more by 24 would overflow a signed int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::uint16_t getU16(Bytes const& b, std::size_t at) { return std::uint16_t(b[at] | (b[at + 1] << 8)); }
} // namespace

Bytes riffChunk(std::string const& id, Bytes const& payload, bool pad)
{
    Bytes b(id.begin(), id.end());
    putU32(b, static_cast<std::uint32_t>(payload.size()));
    b.insert(b.end(), payload.begin(), payload.end());
    // The pad keeps the next chunk word-aligned, while the size field written above still holds
    // the odd payload size.
    if (pad && payload.size() % 2)
        b.push_back(0);
    return b;
}

Bytes fmtChunk(Format const& f, std::size_t extra)
{
    Bytes p;
    putU16(p, f.tag);
    putU16(p, static_cast<std::uint32_t>(f.channels));
    putU32(p, f.rate);
    // Block align is channels × whole bytes per sample; bits below 8 give 0. The byte rate rate ×
    // align is computed in 32 bits and wraps.
    const std::uint32_t align = static_cast<std::uint32_t>(f.channels * (f.bits / 8));
    putU32(p, f.rate * align);
    putU16(p, align);
    putU16(p, static_cast<std::uint32_t>(f.bits));
    // Extra zero bytes lengthen the record and its size: extra = 2 gives an 18-byte fmt.
    p.resize(p.size() + extra, 0);
    return riffChunk("fmt ", p);
}

Bytes riffFile(std::vector<Bytes> const& chunks)
{
    Bytes body = {'W', 'A', 'V', 'E'};
    for (Bytes const& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    Bytes b = {'R', 'I', 'F', 'F'};
    // The RIFF size counts everything after the size field, "WAVE" included.
    putU32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

Bytes plainWav(Format const& f, Bytes const& samples) { return riffFile({fmtChunk(f), riffChunk("data", samples)}); }

Bytes sinePcm(Format const& f, double seconds, double hz, double amplitude)
{
    // Truncated to whole frames: 1.5 s × 8000 Hz = 12000. The same value goes to every channel of
    // a frame.
    const std::size_t frames = static_cast<std::size_t>(seconds * f.rate);
    Bytes b;
    for (std::size_t i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2 * M_PI * hz * double(i) / f.rate);
        for (int c = 0; c < f.channels; ++c) {
            // 8-bit samples are unsigned around 128; any other width is written as 16-bit signed.
            if (f.bits == 8)
                b.push_back(static_cast<std::uint8_t>(128 + std::lround(v * 127)));
            else
                putU16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))));
        }
    }
    return b;
}

Bytes ramp(std::size_t n)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return b;
}

void writeFile(std::string const& path, Bytes const& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes readFile(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool encodeOgg(std::string const& wavPath, std::string const& oggPath)
{
    // Paths are single-quoted for the shell. Success means oggenc exited with status 0.
    const std::string cmd = "oggenc -Q -o '" + oggPath + "' '" + wavPath + "'";
    return std::system(cmd.c_str()) == 0;
}

bool encodeRawOgg(std::string const& rawPath, Format const& f, std::string const& oggPath)
{
    // Raw input has no header, so width, channels and rate are passed on the command line.
    const std::string cmd = "oggenc -Q -r -B " + std::to_string(f.bits) + " -C " + std::to_string(f.channels) + " -R " +
        std::to_string(f.rate) + " -o '" + oggPath + "' '" + rawPath + "'";
    return std::system(cmd.c_str()) == 0;
}

Level measureWav(std::string const& path)
{
    const Bytes b = readFile(path);
    Level level;
    // Shorter than the 12-byte "RIFF" header: every field of the Level stays 0.
    if (b.size() < 12)
        return level;
    int bits = 0;
    int tag = 0;
    int channels = 1;
    std::uint32_t rate = 0;
    double sum = 0;
    std::size_t audible = 0;
    std::size_t crossings = 0;
    double last = 0;
    // Walks the chunks after the header. Each 8-byte chunk header is followed by size bytes and a
    // pad byte when size is odd.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
        std::uint32_t size = getU32(b, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            tag = getU16(b, body);
            // At least one channel, so the modulo below never divides by zero.
            channels = std::max(1, int(getU16(b, body + 2)));
            rate = getU32(b, body + 4);
            bits = getU16(b, body + 14);
            if (tag == 0xFFFE) // extensible: the sub-format's first word is the real tag
                tag = getU16(b, body + 24);
        } else if (id == "data") {
            // The size may not have been patched; take what the file holds.
            if (size == 0 || body + size > b.size())
                size = static_cast<std::uint32_t>(b.size() - body);
            // Whole bytes per sample. Widths under 8 give 0, and then the loop reads nothing.
            const std::size_t step = static_cast<std::size_t>(bits / 8);
            std::size_t index = 0;
            for (std::size_t i = body; step && i + step <= body + size; i += step, ++index) {
                double v = 0;
                if (tag == 3 && bits == 32) {
                    float f;
                    std::memcpy(&f, &b[i], 4);
                    v = f;
                } else if (bits == 16) {
                    v = static_cast<std::int16_t>(getU16(b, i)) / 32768.0;
                } else if (bits == 8) {
                    v = (b[i] - 128) / 128.0;
                }
                sum += v * v;
                level.peak = std::max(level.peak, std::fabs(v));
                ++level.samples;
                // Audible time and crossings use the first channel only: every channels-th sample.
                if (index % std::size_t(channels) == 0) {
                    if (std::fabs(v) > 0.02)
                        ++audible;
                    // A crossing is each change between positive and non-positive. last starts at
                    // 0, so a first positive sample already counts one.
                    if ((v > 0) != (last > 0))
                        ++crossings;
                    last = v;
                }
            }
            // Only the first data chunk is measured.
            break;
        }
        at = body + size + (size & 1u);
    }
    if (level.samples)
        level.rms = std::sqrt(sum / double(level.samples));
    if (rate && audible) {
        // A sine spends about 1 - 2 asin(0.02 / a) / pi of its time above 0.02.
        level.audibleSeconds = double(audible) / rate;
        // Frequency is taken over audible time, e.g. 880 crossings in 1 audible second give 440
        // Hz.
        level.hz = double(crossings) / 2 / level.audibleSeconds;
    }
    return level;
}

int bufferSize(unsigned buffer)
{
    // Stays -1 unless the query writes a size.
    ALint size = -1;
    alGetBufferi(buffer, AL_SIZE, &size);
    return size;
}

} // namespace soundtest
