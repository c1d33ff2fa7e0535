/*
 * Builds picture files in memory, byte for byte, from a Picture's pixel words: BMP, TGA, PNG, PNM,
 * GIF and PSD, each writer picking its variant from a layout struct or flags. Every writer reads
 * pixels through picture.at(x, y) or picture.pixels, splits words with red, green, blue and alpha,
 * and appends to a Bytes vector with the shared little- and big-endian helpers. Indexed forms
 * share one palette rule: coloursOf lists colours by first appearance, indexOf gives each pixel's
 * slot, and BitPacker packs samples narrower than a byte. Compression stays trivial (stored zlib
 * blocks, clear-coded GIF, simple runs), so the output bytes follow directly from the input.
 */
#include "pictureFiles.h"

#include <algorithm>
#include <array>
#include <string>

namespace imgtest {

namespace {

// Appends the characters only, without any terminator.
void put(Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }
// Low byte first; bits above 16 are dropped by the byte casts.
void le16(Bytes& out, std::uint32_t v) { out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); }
void le32(Bytes& out, std::uint32_t v)
{
    le16(out, v & 0xFFFF);
    le16(out, v >> 16);
}
// High byte first, as the PNG and PSD fields need.
void be16(Bytes& out, std::uint32_t v) { out.insert(out.end(), {std::uint8_t(v >> 8), std::uint8_t(v)}); }
void be32(Bytes& out, std::uint32_t v)
{
    be16(out, v >> 16);
    be16(out, v & 0xFFFF);
}

// The picture's colours in order of first appearance: its palette.
std::vector<std::uint32_t> coloursOf(const Picture& picture)
{
    // A linear search per pixel keeps first-appearance order, so the first pixel's colour always
    // gets index 0.
    std::vector<std::uint32_t> colours;
    for (std::uint32_t p : picture.pixels)
        if (std::find(colours.begin(), colours.end(), p) == colours.end())
            colours.push_back(p);
    return colours;
}

unsigned indexOf(const std::vector<std::uint32_t>& colours, std::uint32_t p)
{
    // Returns colours.size() when p is absent; every caller looks up a pixel of the same picture
    // whose colours built the list.
    return static_cast<unsigned>(std::find(colours.begin(), colours.end(), p) - colours.begin());
}

// Samples of a few bits each, packed from the high bits of each byte.
class BitPacker {
public:
    explicit BitPacker(Bytes& out) : m_out(out) {}
    // Fills each byte from its high bits: adding 3 then 10 at 4 bits gives 0x3A, and a fresh byte
    // is pushed only when the last one is full.
    void add(unsigned value, int bits)
    {
        if (m_used == 0)
            m_out.push_back(0);
        m_out.back() |= static_cast<std::uint8_t>(value << (8 - m_used - bits));
        // Wraps to zero once the byte is full, so 8-bit samples each take a new byte.
        m_used = (m_used + bits) % 8;
    }

private:
    Bytes& m_out;
    int m_used = 0;
};

// Scales 0..255 down to 0..31 or 0..63, rounding down: 128 gives 15 and 31, 255 gives 31 and 63.
unsigned five(unsigned channel) { return channel * 31 / 255; }
unsigned six(unsigned channel) { return channel * 63 / 255; }

void bmpPixel(
    Bytes& row, BitPacker& packer, const BmpLayout& layout, const std::vector<std::uint32_t>& palette, std::uint32_t p)
{
    switch (layout.bits) {
    case 1:
    case 4:
    case 8:
        // Palette indices go through the packer, which writes into the same row.
        packer.add(indexOf(palette, p), layout.bits);
        break;
    case 16:
        // With bit fields the word is 5-6-5 to match the masks; without, it is 5-5-5 with the top
        // bit zero.
        le16(row,
            layout.bitFields ? five(red(p)) << 11 | six(green(p)) << 5 | five(blue(p))
                             : five(red(p)) << 10 | five(green(p)) << 5 | five(blue(p)));
        break;
    case 24:
        row.insert(row.end(), {std::uint8_t(blue(p)), std::uint8_t(green(p)), std::uint8_t(red(p))});
        break;
    default: // 32: BGRA plain, RGBA under the masks below
        // Under masks the word goes out little-endian as is, so its bytes read red, green, blue,
        // alpha, matching the masks from bmpMasks.
        if (layout.bitFields)
            le32(row, p);
        else
            row.insert(row.end(),
                {std::uint8_t(blue(p)), std::uint8_t(green(p)), std::uint8_t(red(p)), std::uint8_t(alpha(p))});
    }
}

std::array<std::uint32_t, 4> bmpMasks(const BmpLayout& layout)
{
    // Masks for 16 bits describe 5-6-5; for 32 they follow the pixel word, red in the low byte.
    if (layout.bits == 16)
        return {0xF800, 0x07E0, 0x001F, 0};
    return {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
}

} // namespace

Bytes bmp(const Picture& picture, const BmpLayout& layout)
{
    // A 12-byte header is the core form: 16-bit sizes, no compression or size fields, and 3-byte
    // palette entries.
    const bool core = layout.headerSize == 12;
    const std::vector<std::uint32_t> palette = layout.bits <= 8 ? coloursOf(picture) : std::vector<std::uint32_t>{};
    Bytes pixels;
    for (int r = 0; r < picture.height; ++r) {
        // Row r of the file is picture row r when top-down, else counted from the bottom.
        const int y = layout.topDown ? r : picture.height - 1 - r;
        Bytes row;
        BitPacker packer(row);
        for (int x = 0; x < picture.width; ++x)
            bmpPixel(row, packer, layout, palette, picture.at(x, y));
        // Rows pad to a multiple of 4 bytes: 3 pixels at 24 bits take 9 bytes, padded to 12. With
        // lastRowPadded false the final row stays short, so the file ends without its padding.
        if (r + 1 < picture.height || layout.lastRowPadded)
            row.resize((row.size() + 3) / 4 * 4, 0);
        pixels.insert(pixels.end(), row.begin(), row.end());
    }
    Bytes info;
    le32(info, static_cast<std::uint32_t>(layout.headerSize));
    if (core) {
        le16(info, static_cast<std::uint32_t>(picture.width));
        le16(info, static_cast<std::uint32_t>(picture.height));
    } else {
        le32(info, static_cast<std::uint32_t>(picture.width));
        // A top-down file stores the height negated; the cast keeps its two's-complement bits.
        le32(info, static_cast<std::uint32_t>(layout.topDown ? -picture.height : picture.height));
    }
    // One plane, then bits per pixel.
    le16(info, 1);
    le16(info, static_cast<std::uint32_t>(layout.bits));
    const auto masks = bmpMasks(layout);
    if (!core) {
        // Compression 3 marks bit fields and 0 none; then the pixel data size, 2835 pixels per
        // metre both ways, the palette length and zero important colours.
        le32(info, layout.bitFields ? 3 : 0);
        le32(info, static_cast<std::uint32_t>(pixels.size()));
        le32(info, 2835);
        le32(info, 2835);
        le32(info, static_cast<std::uint32_t>(palette.size()));
        le32(info, 0);
        // A 40-byte header with bit fields carries its three masks just after it; the larger
        // headers hold all four inside.
        if (layout.headerSize == 40 && layout.bitFields)
            for (int i = 0; i < 3; ++i)
                le32(info, masks[i]);
    }
    if (layout.headerSize >= 108) {
        for (std::uint32_t mask : masks)
            le32(info, mask);
        put(info, "BGRs"); // LCS_sRGB, then end points and gammas nobody reads
        // After the four masks and the colour-space tag come 48 zero bytes of end points and
        // gammas, and 16 more for the 124-byte form, reaching exactly 108 and 124 bytes.
        info.resize(info.size() + 48, 0);
        if (layout.headerSize == 124)
            info.resize(info.size() + 16, 0);
    }
    for (std::uint32_t c : palette) {
        // Palette entries are blue, green, red, with a fourth zero byte except in the core form.
        info.insert(info.end(), {std::uint8_t(blue(c)), std::uint8_t(green(c)), std::uint8_t(red(c))});
        if (!core)
            info.push_back(0);
    }
    Bytes out;
    put(out, "BM");
    // Pixels start after the 14-byte file header and the info block; the file size field adds the
    // pixel bytes.
    const std::uint32_t offset = static_cast<std::uint32_t>(14 + info.size());
    le32(out, static_cast<std::uint32_t>(offset + pixels.size()));
    le32(out, 0);
    le32(out, offset);
    out.insert(out.end(), info.begin(), info.end());
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

namespace {

// One pixel's bytes: a palette index, the red channel as grey, 1-5-5-5 with the top bit set for 16
// bits, or blue, green, red; 32 bits append alpha.
Bytes tgaPixel(const TgaLayout& layout, const std::vector<std::uint32_t>& palette, std::uint32_t p)
{
    Bytes out;
    if (layout.mapped)
        out.push_back(static_cast<std::uint8_t>(indexOf(palette, p)));
    else if (layout.grey)
        out.push_back(static_cast<std::uint8_t>(red(p)));
    else if (layout.bits == 16)
        le16(out, 0x8000 | five(red(p)) << 10 | five(green(p)) << 5 | five(blue(p)));
    else
        out.insert(out.end(), {std::uint8_t(blue(p)), std::uint8_t(green(p)), std::uint8_t(red(p))});
    if (layout.bits == 32)
        out.push_back(static_cast<std::uint8_t>(alpha(p)));
    return out;
}

} // namespace

Bytes tga(const Picture& picture, const TgaLayout& layout)
{
    const std::vector<std::uint32_t> palette = layout.mapped ? coloursOf(picture) : std::vector<std::uint32_t>{};
    // Types 1, 2 and 3 are colour-mapped, true-colour and grey; adding 8 marks run-length packets.
    const int type = (layout.mapped ? 1 : layout.grey ? 3 : 2) + (layout.runLength ? 8 : 0);
    Bytes out{std::uint8_t(layout.idLength), std::uint8_t(layout.mapped ? 1 : 0), std::uint8_t(type)};
    // Colour map starting at index 0, with the palette's length and 24-bit entries when mapped.
    le16(out, 0);
    le16(out, static_cast<std::uint32_t>(palette.size()));
    out.push_back(layout.mapped ? 24 : 0);
    le32(out, 0); // origin
    le16(out, static_cast<std::uint32_t>(picture.width));
    le16(out, static_cast<std::uint32_t>(picture.height));
    out.push_back(static_cast<std::uint8_t>(layout.bits));
    // Bit 0x20 flags top-to-bottom order; the low bits count 8 alpha bits at 32 bits per pixel.
    out.push_back(static_cast<std::uint8_t>((layout.topDown ? 0x20 : 0) | (layout.bits == 32 ? 8 : 0)));
    // The image ID field, idLength bytes of 'i', sits before the colour map.
    out.resize(out.size() + static_cast<std::size_t>(layout.idLength), 'i');
    for (std::uint32_t c : palette)
        out.insert(out.end(), {std::uint8_t(blue(c)), std::uint8_t(green(c)), std::uint8_t(red(c))});

    // Flattening in file order lets runs and raw packets continue past a row's end.
    std::vector<std::uint32_t> order;
    for (int r = 0; r < picture.height; ++r)
        for (int x = 0; x < picture.width; ++x)
            order.push_back(picture.at(x, layout.topDown ? r : picture.height - 1 - r));
    // Runs of two or more as run packets, everything else as raw packets; packets cross rows.
    for (std::size_t i = 0; i < order.size();) {
        std::size_t run = 1;
        // A run stops at 128 because the packet header keeps only run - 1 in its low 7 bits;
        // without runLength it stays 1.
        while (layout.runLength && i + run < order.size() && order[i + run] == order[i] && run < 128)
            ++run;
        if (run >= 2) {
            out.push_back(static_cast<std::uint8_t>(0x80 | (run - 1)));
            const Bytes p = tgaPixel(layout, palette, order[i]);
            out.insert(out.end(), p.begin(), p.end());
            i += run;
            continue;
        }
        std::size_t raw = 1;
        // A raw packet grows until the next pixel begins a pair: for A B C C it takes A and B, and
        // C C becomes a run. The last pixel always joins.
        while (layout.runLength && i + raw < order.size() && raw < 128 &&
            (i + raw + 1 >= order.size() || order[i + raw] != order[i + raw + 1]))
            ++raw;
        // Files without runLength carry bare pixels, one per loop, with no packet headers.
        if (layout.runLength)
            out.push_back(static_cast<std::uint8_t>(raw - 1));
        for (std::size_t k = 0; k < raw; ++k) {
            const Bytes p = tgaPixel(layout, palette, order[i + k]);
            out.insert(out.end(), p.begin(), p.end());
        }
        i += raw;
    }
    return out;
}

namespace {

// Bitwise CRC-32 over the reflected polynomial; 0u - (crc & 1u) is all ones when the low bit is
// set, so the polynomial is XORed in only then.
std::uint32_t crc32(const unsigned char* data, std::size_t length)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void chunk(Bytes& out, const char* type, const Bytes& data)
{
    // The length counts only the data, while the CRC covers the type and data but not the length.
    be32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    put(out, type);
    out.insert(out.end(), data.begin(), data.end());
    be32(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored blocks.
Bytes stored(const Bytes& raw)
{
    // Header 0x78 0x01: deflate with a 32K window, and 0x7801 is a multiple of 31 as the header
    // check requires.
    Bytes out{0x78, 0x01};
    std::size_t at = 0;
    // A do-while, so empty input still yields one final empty block.
    do {
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        // Each block header byte sets only the final-block bit, with block type 00 for stored
        // data; blocks hold at most 65535 bytes.
        out.push_back(at + n == raw.size() ? 1 : 0);
        le16(out, static_cast<std::uint32_t>(n));
        le16(out, static_cast<std::uint32_t>(~n & 0xFFFF));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
            raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    // Adler-32 of the uncompressed bytes closes the stream, sum b in the high half.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    be32(out, b << 16 | a);
    return out;
}

// One scanline: the filter byte (none), then the samples.
void pngRow(Bytes& out, const std::vector<std::uint32_t>& row, const PngLayout& layout,
    const std::vector<std::uint32_t>& palette)
{
    // Filter byte 0 starts each scanline.
    out.push_back(0);
    // The packer shares out with the direct pushes; at depth 8 it adds whole bytes, so the two
    // never split one byte.
    BitPacker packer(out);
    // Samples scale from 0..255: 16 bits multiply by 257 so 255 becomes 65535; at depth 2, 128
    // becomes 128 * 3 / 255 = 1.
    const auto sample = [&](unsigned v) {
        if (layout.depth == 16)
            be16(out, v * 257);
        else if (layout.depth == 8)
            out.push_back(static_cast<std::uint8_t>(v));
        else
            packer.add(v * ((1u << layout.depth) - 1) / 255, layout.depth);
    };
    for (std::uint32_t p : row) {
        // Colour types 0 and 4 take grey from red, 2 is RGB, 3 a palette index, and any other,
        // such as 6, RGB plus alpha.
        switch (layout.colourType) {
        case 0:
            sample(red(p));
            break;
        case 2:
            for (unsigned v : {red(p), green(p), blue(p)})
                sample(v);
            break;
        case 3:
            packer.add(indexOf(palette, p), layout.depth);
            break;
        case 4:
            sample(red(p));
            sample(alpha(p));
            break;
        default:
            for (unsigned v : {red(p), green(p), blue(p), alpha(p)})
                sample(v);
        }
    }
}

} // namespace

Bytes png(const Picture& picture, const PngLayout& layout)
{
    const std::vector<std::uint32_t> palette =
        layout.colourType == 3 ? coloursOf(picture) : std::vector<std::uint32_t>{};
    Bytes out;
    // The fixed eight-byte PNG signature.
    put(out, "\x89PNG\r\n\x1a\n");
    Bytes header;
    be32(header, static_cast<std::uint32_t>(picture.width));
    be32(header, static_cast<std::uint32_t>(picture.height));
    // Depth, colour type, compression and filter method 0, then the interlace flag.
    header.insert(header.end(),
        {std::uint8_t(layout.depth), std::uint8_t(layout.colourType), 0, 0, std::uint8_t(layout.interlaced ? 1 : 0)});
    chunk(out, "IHDR", header);
    if (!palette.empty()) {
        Bytes entries, alphas;
        for (std::uint32_t c : palette) {
            entries.insert(entries.end(), {std::uint8_t(red(c)), std::uint8_t(green(c)), std::uint8_t(blue(c))});
            // tRNS gives each palette entry its alpha and is written only when layout.transparency
            // asks.
            alphas.push_back(static_cast<std::uint8_t>(alpha(c)));
        }
        chunk(out, "PLTE", entries);
        if (layout.transparency)
            chunk(out, "tRNS", alphas);
    }
    // Adam7's passes: start and step across, start and step down; one pass of all without it.
    static const int passes[7][4] = {
        {0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4}, {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2}};
    static const int whole[1][4] = {{0, 1, 0, 1}};
    Bytes raw;
    // Each pass row gets its own filter byte; a pass with no pixels on a row writes nothing, so a
    // 4-pixel-wide picture has no rows from the pass starting at x = 4.
    for (const auto& pass : layout.interlaced ? std::vector<const int*>(std::begin(passes), std::end(passes))
                                              : std::vector<const int*>{whole[0]})
        for (int y = pass[2]; y < picture.height; y += pass[3]) {
            std::vector<std::uint32_t> row;
            for (int x = pass[0]; x < picture.width; x += pass[1])
                row.push_back(picture.at(x, y));
            if (!row.empty())
                pngRow(raw, row, layout, palette);
        }
    // All scanlines go into one IDAT chunk as a stored zlib stream, then an empty IEND.
    chunk(out, "IDAT", stored(raw));
    chunk(out, "IEND", {});
    return out;
}

Bytes pnm(const Picture& picture, bool colour, bool sixteenBits)
{
    Bytes out;
    // A header with a comment line, the size, and maxval 65535 or 255.
    put(out,
        std::string(colour ? "P6" : "P5") + "\n# a test picture\n" + std::to_string(picture.width) + " " +
            std::to_string(picture.height) + "\n" + (sixteenBits ? "65535" : "255") + "\n");
    for (std::uint32_t p : picture.pixels)
        for (unsigned v : colour ? std::vector<unsigned>{red(p), green(p), blue(p)} : std::vector<unsigned>{red(p)}) {
            if (sixteenBits)
                be16(out, v * 257);
            else
                out.push_back(static_cast<std::uint8_t>(v));
        }
    return out;
}

Bytes gif(const Picture& picture)
{
    const std::vector<std::uint32_t> colours = coloursOf(picture);
    Bytes out;
    put(out, "GIF89a");
    le16(out, static_cast<std::uint32_t>(picture.width));
    le16(out, static_cast<std::uint32_t>(picture.height));
    // 0xF2: table present, 8-bit colour resolution, size field 2 meaning 2^(2+1) = 8 entries; then
    // background index and aspect ratio 0.
    out.insert(out.end(), {0xF2, 0, 0}); // a global table of 8 colours
    for (std::size_t i = 0; i < 8; ++i) {
        // Slots past the picture's colours are zero.
        const std::uint32_t c = i < colours.size() ? colours[i] : 0;
        out.insert(out.end(), {std::uint8_t(red(c)), std::uint8_t(green(c)), std::uint8_t(blue(c))});
    }
    for (std::size_t i = 0; i < colours.size(); ++i)
        if (alpha(colours[i]) == 0)
            out.insert(out.end(), {0x21, 0xF9, 4, 1, 0, 0, std::uint8_t(i), 0});
    out.push_back(0x2C);
    // Image descriptor at left and top 0, full size, flags 0 for no local table and no interlace.
    le32(out, 0);
    le16(out, static_cast<std::uint32_t>(picture.width));
    le16(out, static_cast<std::uint32_t>(picture.height));
    out.push_back(0);
    // Minimum code size 3: codes of 4 bits. A clear code before every pixel keeps the table
    // from growing, so the codes stay 4 bits wide.
    out.push_back(3);
    Bytes codes;
    std::uint32_t bits = 0;
    int count = 0;
    // Packs 4-bit codes from the low bits up, emitting each completed byte.
    const auto code = [&](unsigned c) {
        bits |= c << count;
        count += 4;
        while (count >= 8) {
            codes.push_back(static_cast<std::uint8_t>(bits));
            bits >>= 8;
            count -= 8;
        }
    };
    for (std::uint32_t p : picture.pixels) {
        // Code 8 is the clear code for minimum size 3 and 9 the end code; index codes are 0 to 7.
        code(8);
        code(indexOf(colours, p));
    }
    code(9);
    // A half-filled byte left after an odd number of codes is flushed.
    if (count > 0)
        codes.push_back(static_cast<std::uint8_t>(bits));
    // Data goes out in sub-blocks of at most 255 bytes, each led by its length, then the empty
    // terminator block and trailer 0x3B.
    for (std::size_t at = 0; at < codes.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, codes.size() - at);
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), codes.begin() + static_cast<std::ptrdiff_t>(at),
            codes.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    out.insert(out.end(), {0, 0x3B});
    return out;
}

Bytes psd(const Picture& picture, bool withAlpha, bool packBits)
{
    const int channels = withAlpha ? 4 : 3;
    Bytes out;
    put(out, "8BPS");
    // Version 1, six reserved zero bytes, channel count, then height before width, 8 bits, and
    // colour mode 3.
    be16(out, 1);
    out.resize(out.size() + 6, 0);
    be16(out, static_cast<std::uint32_t>(channels));
    be32(out, static_cast<std::uint32_t>(picture.height));
    be32(out, static_cast<std::uint32_t>(picture.width));
    be16(out, 8);
    be16(out, 3); // RGB
    be32(out, 0); // colour mode data
    be32(out, 0); // image resources
    be32(out, 0); // layers and masks
    // Compression 1 is PackBits, 0 raw.
    be16(out, packBits ? 1 : 0);
    std::vector<Bytes> rows;
    // Planar order: every row of channel 0, then channel 1 and on; channel c is byte c of the
    // word, so red comes first and alpha is channel 3.
    for (int c = 0; c < channels; ++c)
        for (int y = 0; y < picture.height; ++y) {
            Bytes row;
            for (int x = 0; x < picture.width;) {
                const unsigned v = (picture.at(x, y) >> (8 * c)) & 0xFF;
                int run = 1;
                while (packBits && x + run < picture.width && ((picture.at(x + run, y) >> (8 * c)) & 0xFF) == v)
                    ++run;
                if (packBits)
                    row.push_back(static_cast<std::uint8_t>(run >= 2 ? 257 - run : 0));
                row.push_back(static_cast<std::uint8_t>(v));
                x += run;
            }
            rows.push_back(row);
        }
    if (packBits)
        for (const Bytes& row : rows)
            be16(out, static_cast<std::uint32_t>(row.size()));
    for (const Bytes& row : rows)
        out.insert(out.end(), row.begin(), row.end());
    return out;
}

} // namespace imgtest
