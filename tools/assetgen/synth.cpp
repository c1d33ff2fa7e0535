// Oscillators, WAV writing and Ogg Vorbis encoding (libvorbisenc) for the
// generated sounds and music.
#include "synth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace assetgen {

// Square and saw peak at 0.7 and 0.8, sine and triangle at 1.
float oscillator(Wave w, float phase)
{
    switch (w) {
    case Wave::Sine:
        return std::sin(2 * 3.14159265f * phase);
    case Wave::Square:
        return phase < 0.5f ? 0.7f : -0.7f;
    case Wave::Saw:
        return 0.8f * (2 * phase - 1);
    case Wave::Triangle:
        // Triangle runs -1 at phase 0, 0 at 0.25, 1 at 0.5 and back to -1 at 1.
        return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
    }
    // Reached only for a value outside the four listed waves.
    return 0;
}

namespace {
// Little-endian: 36 becomes the bytes 36, 0, 0, 0.
void put32(std::string& s, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 255);
}
void put16(std::string& s, std::uint16_t v)
{
    s += static_cast<char>(v & 255);
    s += static_cast<char>(v >> 8);
}
} // namespace

std::string wavFile(const std::vector<float>& samples, float peak)
{
    float maxAbs = 0;
    for (float v : samples)
        maxAbs = std::max(maxAbs, std::fabs(v));
    // Scale factor making the largest sample equal peak: maxAbs 0.5 and peak 0.8 give k = 1.6;
    // silence gives k = 0.
    float k = maxAbs > 0 ? peak / maxAbs : 0;
    // Two bytes per mono 16-bit sample.
    std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::string s = "RIFF";
    // The RIFF size counts the 36 header bytes after this field ("WAVE", the 24-byte fmt chunk,
    // the data tag and size) plus the samples.
    put32(s, 36 + dataSize);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1); // PCM
    put16(s, 1); // mono
    put32(s, kSampleRate);
    // Byte rate is rate times 2 bytes, and block align below is 2.
    put32(s, kSampleRate * 2);
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, dataSize);
    for (float v : samples) {
        // Clamped, then rounded to 16 bits, so -1 becomes -32767.
        long q = std::lround(std::clamp(v * k, -1.0f, 1.0f) * 32767.0f);
        put16(s, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    return s;
}

// The three header packets are flushed onto their own pages first, then samples go to the encoder
// in 1024-sample chunks, and every completed page is appended to out. Encoder state is cleared
// before returning.
std::string oggFile(const std::vector<float>& samples, float quality, int serial)
{
    std::string out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // A failed set-up ends the whole process with status 1.
    if (vorbis_encode_init_vbr(&vi, 1, kSampleRate, quality) != 0) {
        std::fprintf(stderr, "assetgen: vorbis encoder set-up failed\n");
        std::exit(1);
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    ogg_packet header, comm, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    ogg_page og;
    auto page = [&]() {
        out.append(reinterpret_cast<const char*>(og.header), static_cast<std::size_t>(og.header_len));
        out.append(reinterpret_cast<const char*>(og.body), static_cast<std::size_t>(og.body_len));
    };
    while (ogg_stream_flush(&os, &og) != 0)
        page();

    const std::size_t chunk = 1024;
    bool eos = false;
    // The loop ends only when eos is set, either by a page marked end-of-stream or after the final
    // flush.
    for (std::size_t pos = 0; !eos;) {
        std::size_t n = std::min(chunk, samples.size() - pos);
        // Telling the encoder that 0 samples were written marks the end of input; empty input
        // reaches this on the first pass.
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i)
                buf[0][i] = samples[pos + i];
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op) != 0) {
                ogg_stream_packetin(&os, &op);
                while (!eos && ogg_stream_pageout(&os, &og) != 0) {
                    page();
                    if (ogg_page_eos(&og) != 0)
                        eos = true;
                }
            }
        }
        // The remaining packets are flushed as pages so no audio is left in the stream buffer.
        if (n == 0 && !eos) {
            // Everything was handed over; drain what is still buffered.
            while (ogg_stream_flush(&os, &og) != 0)
                page();
            eos = true;
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

} // namespace assetgen
