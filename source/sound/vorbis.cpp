// Ogg Vorbis source over stb_vorbis. Only the declarations are included: the
// implementation is compiled into Debian's libstb, which the engine links.
#include "sound/vorbis.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cstdio>

namespace amb {

namespace {
// Rates above this are corrupt headers; one second of them would not fit a chunk.
constexpr unsigned kMaxSampleRate = 1000000;
} // namespace

Vorbis::Vorbis(std::string const& file)
{
    int error = 0;
    m_decoder = stb_vorbis_open_filename(file.c_str(), &error, nullptr);
    if (m_decoder) {
        const stb_vorbis_info info = stb_vorbis_get_info(m_decoder);
        if (info.sample_rate == 0 || info.sample_rate > kMaxSampleRate || info.channels < 1) {
            stb_vorbis_close(m_decoder);
            m_decoder = nullptr;
        } else {
            m_sampleRate = static_cast<int>(info.sample_rate);
            m_channels = info.channels;
        }
    }
    if (!m_decoder)
        std::printf("error\n");
}

Vorbis::~Vorbis()
{
    if (m_decoder)
        stb_vorbis_close(m_decoder);
}

unsigned Vorbis::length() const { return m_decoder ? stb_vorbis_stream_length_in_samples(m_decoder) : 0; }

unsigned Vorbis::offset() const
{
    return m_decoder ? static_cast<unsigned>(stb_vorbis_get_sample_offset(m_decoder)) : 0;
}

void Vorbis::seek(unsigned sample)
{
    if (m_decoder)
        stb_vorbis_seek(m_decoder, sample);
}

void Vorbis::restart()
{
    if (m_decoder)
        stb_vorbis_seek_start(m_decoder);
}

int Vorbis::decodeInto(Chunk& chunk, std::size_t at, int maxFrames)
{
    const int shorts =
        static_cast<int>(std::min<std::size_t>((chunk.buffer.size() - at) / 2, std::size_t(maxFrames) * m_channels));
    if (shorts < m_channels)
        return 0;
    auto* out = reinterpret_cast<short*>(chunk.buffer.data() + at);
    return stb_vorbis_get_samples_short_interleaved(m_decoder, m_channels, out, shorts);
}

#ifdef AMB_GAME_BUILD
void Vorbis::readBytes(Chunk& chunk, unsigned n)
{
    if (!m_decoder)
        return;
    chunk.buffer.resize(n);
    const int frames = decodeInto(chunk, 0, static_cast<int>(std::min<unsigned>(n / 2, 0x3fffffff)));
    chunk.count = frames * m_channels * 2;
}
#endif

int Vorbis::fillBuffer(Chunk& chunk)
{
    if (!m_decoder) {
        chunk.count = 0;
        return 0;
    }
    // One second: room for every channel, not only two.
    chunk.buffer.resize(std::size_t(m_sampleRate) * std::max(2, m_channels) * 2);
    const int frames = decodeInto(chunk, 0, m_sampleRate);
    chunk.count = frames * m_channels * 2;
    return chunk.count;
}

void Vorbis::readAll(Chunk& chunk)
{
    if (!m_decoder)
        return;
    // Grown one second at a time: the length in the file may be corrupt.
    const std::size_t second = std::size_t(m_sampleRate) * m_channels * 2;
    std::size_t used = 0;
    chunk.buffer.clear();
    for (;;) {
        chunk.buffer.resize(used + second);
        const int frames = decodeInto(chunk, used, m_sampleRate);
        if (frames <= 0)
            break;
        used += std::size_t(frames) * m_channels * 2;
        if (used > 0x7fffffff - second)
            break;
    }
    chunk.buffer.resize(used);
    chunk.count = static_cast<std::int32_t>(used);
}

} // namespace amb
