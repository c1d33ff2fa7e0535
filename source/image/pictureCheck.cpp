// Declared picture sizes against the data that should hold them: exact byte
// counts for the uncompressed layouts, compression-ratio bounds for the rest.
#include "image/pictureCheck.h"

#include <cstdint>
#include <cstring>

namespace amb::detail {

namespace {

constexpr const char* kTooLarge = "declared size larger than the data can hold";
constexpr const char* kCut = "image data cut short";
constexpr const char* kBadHeader = "header the decoder cannot read";

bool startsWith(const unsigned char* data, std::size_t length, const char* text, std::size_t n)
{
    return length >= n && std::memcmp(data, text, n) == 0;
}

std::uint32_t le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
std::uint32_t le32(const unsigned char* p) { return le16(p) | (le16(p + 2) << 16); }

// Most pixels one byte of data can decode to, for the compressed formats.
std::uint64_t pixelsPerByte(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Jpeg:
        return 1024;
    case PictureFormat::Gif:
    case PictureFormat::Pic:
        return 4096; // LZW strings and long runs
    case PictureFormat::Psd:
        return 128; // PackBits
    case PictureFormat::Hdr:
        return 64; // per-component runs
    default:
        return 1;
    }
}

std::uint32_t be32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Every PNG chunk up to IEND must lie inside the data: the decoder grows its
// buffer by a chunk's declared length before reading it. The rows (a filter
// byte, then the pixels at the header's depth and colour type) come out of
// deflate, which expands at most 1032 times.
const char* checkPng(const unsigned char* data, std::size_t length, std::uint64_t width, std::uint64_t height)
{
    if (length < 26)
        return kCut;
    for (std::uint64_t at = 8; at < length;) {
        if (length - at < 8)
            return kCut;
        const std::uint64_t chunk = 12 + static_cast<std::uint64_t>(be32(data + at));
        if (chunk > length - at)
            return kCut;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0)
            break;
        at += chunk;
    }
    static const unsigned char channels[7] = {1, 0, 3, 1, 2, 0, 4};
    const std::uint64_t bits = data[24] * static_cast<std::uint64_t>(data[25] < 7 ? channels[data[25]] : 0);
    const std::uint64_t raw = ((width * bits + 7) / 8 + 1) * height;
    return raw <= 1032 * static_cast<std::uint64_t>(length) ? nullptr : kTooLarge;
}

// Uncompressed TGA needs every pixel's bytes; run-length packets are walked
// to the last pixel. The bytes per pixel follow the decoder's reads.
const char* checkTga(const unsigned char* data, std::size_t length, std::uint64_t pixels)
{
    if (length < 18)
        return kCut;
    const bool indexed = data[1] != 0;
    const bool packed = data[2] >= 8;
    const std::uint32_t paletteStart = le16(data + 3), paletteLength = le16(data + 5);
    const std::uint32_t paletteBits = data[7], bits = data[16];
    const std::uint64_t pixelBytes = indexed ? (bits == 8 ? 1 : 2) : (bits + 7) / 8;
    std::uint64_t at = 18 + data[0];
    if (indexed)
        at += paletteStart + static_cast<std::uint64_t>(paletteLength) * ((paletteBits + 7) / 8);
    if (pixelBytes == 0)
        return nullptr; // the decoder refuses it
    if (!packed)
        return at + pixels * pixelBytes <= length ? nullptr : kCut;
    // Each packet takes at least two bytes, so this walk ends within the data.
    for (std::uint64_t covered = 0; covered < pixels;) {
        if (at >= length)
            return kCut;
        const unsigned char head = data[at++];
        const std::uint64_t run = (head & 0x7F) + 1u;
        at += head & 0x80 ? pixelBytes : run * pixelBytes;
        covered += run;
    }
    return at <= length ? nullptr : kCut;
}

// BMP rows start at the offset in the file header and are padded to 4 bytes;
// the last row needs no padding. A negative height (rows from the top) counts
// by its size. Depths the decoder cannot read, and palettes it would refuse,
// are refused here: the decoder allocates before it looks at them.
const char* checkBmp(const unsigned char* data, std::size_t length)
{
    if (length < 30)
        return kCut;
    const std::int64_t offset = le32(data + 10);
    const std::uint32_t headerSize = le32(data + 14);
    const bool core = headerSize == 12;
    const std::uint64_t width = core ? le16(data + 18) : le32(data + 18);
    // Each branch widened on its own: mixed in one conditional, the signed height would be taken
    // as unsigned and a top-down picture would count as four billion rows.
    const std::int64_t rawHeight = core ? static_cast<std::int64_t>(le16(data + 20))
                                        : static_cast<std::int64_t>(static_cast<std::int32_t>(le32(data + 22)));
    const std::uint64_t height = static_cast<std::uint64_t>(rawHeight < 0 ? -rawHeight : rawHeight);
    const std::uint32_t bits = le16(data + (core ? 24 : 28));
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return kBadHeader;
    if (bits < 16) {
        const std::int64_t entries = core ? (offset - 14 - 24) / 3 : (offset - 14 - headerSize) / 4;
        if (entries <= 0 || entries > 256)
            return kBadHeader;
    }
    if (width == 0 || height == 0)
        return nullptr; // nothing to allocate; the decoder reports it
    const std::uint64_t rowBytes = (width * bits + 7) / 8;
    const std::uint64_t stride = (rowBytes + 3) / 4 * 4;
    return static_cast<std::uint64_t>(offset) + stride * (height - 1) + rowBytes <= length ? nullptr : kCut;
}

// "P5" or "P6", then width, height and largest value with blanks and
// comments between, one more byte, then the samples (two bytes above 255).
const char* checkPnm(const unsigned char* data, std::size_t length, std::uint64_t pixels)
{
    std::size_t at = 2;
    std::uint64_t values[3] = {};
    for (std::uint64_t& value : values) {
        for (;;) {
            while (at < length && (data[at] == ' ' || (data[at] >= '\t' && data[at] <= '\r')))
                ++at;
            if (at >= length || data[at] != '#')
                break;
            while (at < length && data[at] != '\n' && data[at] != '\r')
                ++at;
        }
        // Like the decoder, a value without digits counts as 0.
        while (at < length && data[at] >= '0' && data[at] <= '9' && value < (1u << 30))
            value = value * 10 + (data[at++] - '0');
    }
    ++at;
    const std::uint64_t channels = data[1] == '6' ? 3 : 1;
    const std::uint64_t sampleBytes = values[2] > 255 ? 2 : 1;
    return at + pixels * channels * sampleBytes <= length ? nullptr : kCut;
}

} // namespace

PictureFormat pictureFormat(const unsigned char* data, std::size_t length)
{
    if (startsWith(data, length, "\x89PNG\r\n\x1a\n", 8))
        return PictureFormat::Png;
    if (length >= 2 && data[0] == 0xFF && data[1] == 0xD8)
        return PictureFormat::Jpeg;
    if (startsWith(data, length, "BM", 2))
        return PictureFormat::Bmp;
    if (startsWith(data, length, "GIF8", 4))
        return PictureFormat::Gif;
    if (startsWith(data, length, "8BPS", 4))
        return PictureFormat::Psd;
    if (startsWith(data, length, "\x53\x80\xF6\x34", 4))
        return PictureFormat::Pic;
    if (startsWith(data, length, "P5", 2) || startsWith(data, length, "P6", 2))
        return PictureFormat::Pnm;
    if (startsWith(data, length, "#?RADIANCE\n", 11) || startsWith(data, length, "#?RGBE\n", 7))
        return PictureFormat::Hdr;
    return PictureFormat::Tga;
}

const char* checkDeclaredSize(const unsigned char* data, std::size_t length, int width, int height)
{
    const PictureFormat format = pictureFormat(data, length);
    if (format == PictureFormat::Bmp)
        return checkBmp(data, length); // its own sizes: a top-down height reads as negative
    if (width <= 0 || height <= 0)
        return nullptr; // nothing to allocate; the decoder reports it
    const std::uint64_t w = static_cast<std::uint64_t>(width), h = static_cast<std::uint64_t>(height);
    const std::uint64_t pixels = w * h;
    switch (format) {
    case PictureFormat::Png:
        return checkPng(data, length, w, h);
    case PictureFormat::Tga:
        return checkTga(data, length, pixels);
    case PictureFormat::Pnm:
        return checkPnm(data, length, pixels);
    default:
        return pixels <= pixelsPerByte(format) * length ? nullptr : kTooLarge;
    }
}

bool needsTailCheck(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Png:
    case PictureFormat::Jpeg:
    case PictureFormat::Tga:
    case PictureFormat::Bmp:
    case PictureFormat::Pnm:
        return false;
    default:
        return true;
    }
}

} // namespace amb::detail
