// RIFF/WAVE chunk walker and PCM reader. Sizes in the file are never trusted:
// the data chunk must lie inside the file and the format must be readable.
#include "sound/wave.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace amb {

namespace {

bool readU32(std::FILE* f, std::uint32_t& v)
{
    unsigned char b[4];
    if (std::fread(b, 1, 4, f) != 4)
        return false;
    v = b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t(b[3]) << 24);
    return true;
}

// A short read leaves an id that matches nothing.
void readId(std::FILE* f, char id[4])
{
    if (std::fread(id, 1, 4, f) != 4)
        std::memset(id, 0, 4);
}

constexpr unsigned kPcm = 1;

bool isId(const char id[4], const char* name) { return std::memcmp(id, name, 4) == 0; }

bool skip(std::FILE* f, std::uint64_t n) { return std::fseek(f, static_cast<long>(n), SEEK_CUR) == 0; }

#ifdef AMB_GAME_BUILD
// When id names the optional chunk, skips its body and reads the next id; a size that cannot be
// read counts as 0. Padded chunks (JUNK) round an odd size up to the next even byte.
void skipOptionalChunk(std::FILE* f, char id[4], const char* name, bool padded)
{
    if (!isId(id, name))
        return;
    std::uint32_t size = 0;
    if (!readU32(f, size))
        size = 0;
    skip(f, std::uint64_t(size) + (padded ? (size & 1u) : 0u));
    readId(f, id);
}
#endif

// "RIFF", the file size, "WAVE".
bool readRiffHeader(std::FILE* file)
{
    char id[4];
    char form[4];
    std::uint32_t size = 0;
    readId(file, id);
    if (!readU32(file, size))
        return false;
    readId(file, form);
    return isId(id, "RIFF") && isId(form, "WAVE");
}
} // namespace

Wave::Wave(std::string const& file)
{
    m_file = std::fopen(file.c_str(), "rb");
    if (!m_file)
        return;
    if (!walkChunks()) {
        closeFile();
        m_length = 0;
        m_dataSize = 0;
        // A refused file keeps the format it declared only when one can compute with it.
        if (!formatUsable()) {
            m_sampleRate = 0;
            m_channels = 0;
            m_bits = 0;
        }
    }
}

bool Wave::formatUsable() const
{
    // The frame arithmetic divides by the sample width and channel count, and
    // one second of data must stay a sane int (the product stays below 2^64).
    const std::uint64_t second = std::uint64_t(m_channels) * m_sampleRate * std::uint64_t(m_bits);
    return m_channels >= 1 && m_bits >= 8 && second <= INT_MAX;
}

bool Wave::formatPlayable() const
{
    return m_tag == kPcm && (m_channels == 1 || m_channels == 2) && (m_bits == 8 || m_bits == 16);
}

Wave::~Wave() { closeFile(); }

void Wave::closeFile()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

#ifdef AMB_GAME_BUILD
bool Wave::walkChunks()
{
    if (!readRiffHeader(m_file))
        return false;
    char id[4];
    readId(m_file, id);
    // JUNK is padded to an even size; bext is not.
    skipOptionalChunk(m_file, id, "JUNK", true);
    skipOptionalChunk(m_file, id, "bext", false);
    if (!isId(id, "fmt "))
        return false;
    std::uint32_t fmtSize = 0;
    if (!readU32(m_file, fmtSize))
        fmtSize = 0;
    const long fmtStart = std::ftell(m_file);
    const long fmtEnd = fmtStart + static_cast<long>(fmtSize);
    readFormat();
    // The extensible record names the real format in the first two bytes of its sub-format id.
    constexpr unsigned kExtensible = 0xFFFE;
    unsigned char sub[2];
    if (m_tag == kExtensible && fmtSize >= 26 && std::fseek(m_file, fmtStart + 24, SEEK_SET) == 0 &&
        std::fread(sub, 1, 2, m_file) == 2)
        m_tag = sub[0] | (sub[1] << 8);
    std::fseek(m_file, fmtEnd, SEEK_SET);

    readId(m_file, id);
    skipOptionalChunk(m_file, id, "minf", false);
    skipOptionalChunk(m_file, id, "elm1", false);
    if (!isId(id, "data")) {
        std::printf("data error\n");
        return false;
    }
    return readData();
}
#else
bool Wave::walkChunks()
{
    // Fixed layout: "RIFF" size "WAVE" "fmt " size record [2 bytes] "data".
    if (!readRiffHeader(m_file))
        return false;
    char id[4];
    std::uint32_t fmtSize = 0;
    readId(m_file, id);
    if (!readU32(m_file, fmtSize))
        fmtSize = 0;
    readFormat();
    if (fmtSize > 16)
        skip(m_file, 2);
    readId(m_file, id);
    if (!isId(id, "data")) {
        std::printf("data error\n");
        return false;
    }
    return readData();
}
#endif

// The 16-byte PCM record: tag, channels, rate, byte rate, block align, bits.
void Wave::readFormat()
{
    unsigned char rec[16];
    if (std::fread(rec, 1, 16, m_file) != 16)
        std::memset(rec, 0, sizeof rec);
    m_tag = rec[0] | (rec[1] << 8);
    m_channels = rec[2] | (rec[3] << 8);
    m_sampleRate = rec[4] | (rec[5] << 8) | (rec[6] << 16) | (std::uint32_t(rec[7]) << 24);
    m_bits = rec[14] | (rec[15] << 8);
}

bool Wave::readData()
{
    std::uint32_t size = 0;
    bool ok = readU32(m_file, size);
    const long at = std::ftell(m_file);
    long end = -1;
    if (ok && std::fseek(m_file, 0, SEEK_END) == 0)
        end = std::ftell(m_file);
    // The data must lie inside the file, in a format that plays as it is:
    // float, mu-law, 24-bit or surround data would come out as noise.
    if (!ok || at < 0 || end < 0 || !formatUsable() || !formatPlayable() || size > INT32_MAX ||
        std::int64_t(at) + size > end) {
        std::printf("data error\n");
        return false;
    }
    std::fseek(m_file, at, SEEK_SET);
    m_dataSize = size;
    m_dataOffset = at;
    m_consumed = 0;
    m_length = size / (m_bits / 8) / m_channels;
    return true;
}

std::uint32_t Wave::readData(char* to, std::uint32_t n)
{
    const std::uint32_t left = m_dataSize - m_consumed;
    const std::uint32_t want = std::min(n, left);
    const std::size_t got = want ? std::fread(to, 1, want, m_file) : 0;
    m_consumed += static_cast<std::uint32_t>(got);
    return static_cast<std::uint32_t>(got);
}

#ifdef AMB_GAME_BUILD
void Wave::readBytes(Chunk& chunk, unsigned n)
{
    if (!m_file)
        return;
    chunk.buffer.resize(n);
    chunk.count = static_cast<std::int32_t>(readData(chunk.buffer.data(), n));
}
#endif

int Wave::fillBuffer(Chunk& chunk)
{
    if (!m_file) {
        chunk.count = 0;
        return 0;
    }
#ifdef AMB_GAME_BUILD
    const std::uint32_t second = static_cast<std::uint32_t>(bytesPerSecond());
#else
    const std::uint32_t second = static_cast<std::uint32_t>(samplesNumberForOneSecond());
#endif
    // Never larger than what is left, so a bogus rate cannot ask for gigabytes.
    const std::uint32_t n = std::min(second, m_dataSize - m_consumed);
    chunk.buffer.resize(n);
    chunk.count = static_cast<std::int32_t>(readData(chunk.buffer.data(), n));
    return chunk.count;
}

void Wave::readAll(Chunk& chunk)
{
    if (!m_file) {
        chunk.count = 0;
        return;
    }
    chunk.buffer.resize(m_dataSize);
    chunk.count = static_cast<std::int32_t>(readData(chunk.buffer.data(), m_dataSize));
}

void Wave::restart()
{
    if (!m_file)
        return;
    std::fseek(m_file, m_dataOffset, SEEK_SET);
    m_consumed = 0;
}

} // namespace amb
