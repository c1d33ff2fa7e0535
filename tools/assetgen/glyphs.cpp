// FreeType rasterisation of the game's two glyph-grid fonts (DejaVu, freely
// licensed, from the system's font package) and text drawing from a grid.
#include "glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>

namespace assetgen {

namespace {
// Unicode of the Windows-1252 codes 0x80-0x9F (0 = unassigned).
const unsigned kCp1252High[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161,
    0x203A, 0x0153, 0, 0x017E, 0x0178};

// Turns a byte of the grid's Windows-1252 layout into the code point FreeType is asked for.
// Control codes and 127 give 0, which the grid loop skips. Bytes 0x80-0x9F go through the table,
// and every other byte is its own Unicode value, so 0x80 gives 0x20AC and 0xE9 stays 0xE9.
unsigned unicodeOf(int c)
{
    if (c < 32 || c == 127)
        return 0;
    if (c >= 0x80 && c < 0xA0)
        return kCp1252High[c - 0x80];
    return static_cast<unsigned>(c);
}

const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
} // namespace

Canvas renderGlyphGrid(const std::string& fontFile, int cell, int pixelSize, int baseline)
{
    // Byte c occupies column c % 16 and row c / 16, so with 16-pixel cells 'A' (65) starts at
    // pixel (16, 64).
    Canvas grid(cell * 16, cell * 16);
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, fontFile.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "assetgen: cannot open font %s\n", fontFile.c_str());
        std::exit(1);
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    for (int c = 0; c < 256; ++c) {
        unsigned u = unicodeOf(c);
        // Space and no-break space get no pixels; width and draw give ' ' its own fixed gap
        // instead.
        if (u == 0 || u == 0xA0 || c == 32)
            continue;
        if (FT_Load_Char(face, u, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
            continue;
        const FT_Bitmap& bm = face->glyph->bitmap;
        int ox = (c % 16) * cell, oy = (c / 16) * cell;
        // Keep the glyph inside its cell: shift right when the bearing is negative,
        // clip what would spill over.
        int left = std::max(0, face->glyph->bitmap_left);
        if (left + static_cast<int>(bm.width) > cell)
            left = std::max(0, cell - static_cast<int>(bm.width));
        // bitmap_top counts up from the baseline, so baseline 12 and bitmap_top 9 put the glyph's
        // first row at y 3 of the cell.
        int top = baseline - face->glyph->bitmap_top;
        for (unsigned y = 0; y < bm.rows; ++y)
            for (unsigned x = 0; x < bm.width; ++x) {
                int a = bm.buffer[y * bm.pitch + x];
                int px = left + static_cast<int>(x), py = top + static_cast<int>(y);
                // Pixels that fall outside the cell are dropped so that no glyph bleeds into a
                // neighbouring cell.
                if (a == 0 || px < 0 || py < 0 || px >= cell || py >= cell)
                    continue;
                grid.put(ox + px, oy + py, rgba(255, 255, 255, a));
            }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return grid;
}

// The bearing is a cell's first inked column and the advance is its inked width. Blank cells keep
// 0 for both, so they take only the 1-pixel separation. The grid is held by reference and must
// outlive this object.
GridText::GridText(const Canvas& grid) : m_grid(grid), m_cell(grid.width() / 16)
{
    for (int c = 0; c < 256; ++c) {
        int ox = (c % 16) * m_cell, oy = (c / 16) * m_cell, first = -1, last = -1;
        for (int x = 0; x < m_cell; ++x)
            for (int y = 0; y < m_cell; ++y)
                if (alpha(grid.get(ox + x, oy + y)) != 0) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
        if (first >= 0) {
            m_bearing[c] = first;
            m_advance[c] = last - first + 1;
        }
    }
}

int GridText::width(const std::string& text) const
{
    int w = 0;
    for (unsigned char c : text)
        w += c == ' ' ? static_cast<int>(m_cell * 0.3) : m_advance[c] + 1;
    return w;
}

void GridText::draw(Canvas& dst, int x, int y, const std::string& text, Rgba c, int scale) const
{
    int pen = 0;
    for (unsigned char ch : text) {
        if (ch == ' ') {
            pen += static_cast<int>(m_cell * 0.3);
            continue;
        }
        int ox = (ch % 16) * m_cell, oy = (ch / 16) * m_cell;
        for (int j = 0; j < m_cell; ++j)
            for (int i = 0; i < m_advance[ch]; ++i) {
                int a = alpha(m_grid.get(ox + m_bearing[ch] + i, oy + j));
                if (a == 0)
                    continue;
                // The grid alpha scales the tint's own alpha, so coverage 128 on an opaque tint
                // blends at about half strength.
                Rgba col = withAlpha(c, alpha(c) * a / 255);
                for (int sy = 0; sy < scale; ++sy)
                    for (int sx = 0; sx < scale; ++sx)
                        dst.blend(x + (pen + i) * scale + sx, y + j * scale + sy, col);
            }
        pen += m_advance[ch] + 1;
    }
}

const Canvas& regularFontGrid()
{
    // Rendered once on the first call and kept for the rest of the run.
    static const Canvas grid = renderGlyphGrid(std::string(kFontDir) + "DejaVuSans.ttf", 16, 11, 12);
    return grid;
}

const Canvas& smallFontGrid()
{
    static const Canvas grid = renderGlyphGrid(std::string(kFontDir) + "DejaVuSansCondensed.ttf", 12, 9, 9);
    return grid;
}

} // namespace assetgen
