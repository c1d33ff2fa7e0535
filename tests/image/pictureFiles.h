// Small picture files built byte by byte, one layout of one format each, so the codec is tried
// on every layout it reads and not only on what stb_image_write happens to produce.
#pragma once

#include <cstdint>
#include <vector>

namespace imgtest {

using Bytes = std::vector<unsigned char>;

// Pixels row after row from the top, each word 0xAABBGGRR as the codec gives them.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

inline unsigned red(std::uint32_t p) { return p & 0xFF; }
inline unsigned green(std::uint32_t p) { return (p >> 8) & 0xFF; }
inline unsigned blue(std::uint32_t p) { return (p >> 16) & 0xFF; }
inline unsigned alpha(std::uint32_t p) { return p >> 24; }

struct BmpLayout {
    int headerSize = 40; // 12 (core), 40, 108 or 124
    int bits = 24;       // 1, 4 and 8 take a palette of the picture's colours
    bool topDown = false;
    bool bitFields = false;    // 16 and 32 bits: masks given (5-6-5, or R G B A bytes)
    bool lastRowPadded = true; // a file may end right after the last row's pixels
};
Bytes bmp(const Picture& picture, const BmpLayout& layout);

struct TgaLayout {
    int bits = 24;       // 16 (5-5-5), 24, 32; 8 for grey and for colour-mapped files
    bool mapped = false; // a 24-bit colour map and 8-bit indices
    bool grey = false;   // the red byte as the grey level
    bool runLength = false;
    bool topDown = false;
    int idLength = 0;
};
Bytes tga(const Picture& picture, const TgaLayout& layout);

// PNG colour types 0 (grey), 2 (RGB), 3 (palette), 4 (grey, alpha), 6 (RGBA); grey takes the red
// byte. Palette depths 1 to 8; 16-bit samples repeat each byte. Rows are stored, not deflated.
struct PngLayout {
    int colourType = 6;
    int depth = 8;
    bool transparency = false; // palette: a tRNS chunk with the colours' alpha
    bool interlaced = false;   // Adam7
};
Bytes png(const Picture& picture, const PngLayout& layout);

// P5 (grey from the red byte) or P6, with a comment in the header; maxval 255 or 65535.
Bytes pnm(const Picture& picture, bool colour, bool sixteenBits);

// A GIF with a global colour table of the picture's colours; a fully transparent colour gets a
// graphic control extension naming it.
Bytes gif(const Picture& picture);

// A Photoshop file, 8-bit RGB (alpha as a fourth channel when asked), raw or PackBits rows.
Bytes psd(const Picture& picture, bool withAlpha, bool packBits);

} // namespace imgtest
