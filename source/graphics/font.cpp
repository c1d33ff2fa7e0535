// Bitmap fonts: FreeType rasterisation of the 256 single-byte characters into a grid texture,
// glyph metrics from a grid picture, line widths and aligned drawing in one quad batch.
#include "graphics/font.h"

#include "graphics/openBatch.h"
#include "image/image.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace amb {

namespace {

// FreeType's library and face for the length of one rasterisation; nothing of them is kept.
struct FreeTypeSession {
    // Both stay null until FreeType sets them; the destructor frees the face before the library it
    // belongs to.
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeSession()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

struct GlyphMetrics {
    // Values as FreeType gives them, in 1/64 pixel units; they are divided by 64 where used.
    long width = 0, height = 0, bearingX = 0, bearingY = 0, advance = 0;
};

// The rendered bitmap as white pixels whose alpha is the coverage.
Image glyphPicture(const FT_Bitmap& bitmap)
{
    // A glyph with no ink, such as a space, can give a width or height of 0.
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    Image picture(w, h);
    // Without a buffer the picture is returned with no pixel written.
    if (!bitmap.buffer)
        return picture;
    const int pitch = std::abs(bitmap.pitch);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * pitch;
            std::uint32_t alpha;
            // The layout follows what FreeType produced: one bit or one byte per pixel.
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                alpha = (row[x / 8] >> (7 - x % 8)) & 1 ? 255u : 0u;
            else
                alpha = row[x];
            // White with coverage in the top byte: coverage 128 gives 0x80FFFFFF.
            picture.setpixel(x, y, (alpha << 24) | 0x00FFFFFFu);
        }
    return picture;
}

} // namespace

Font::Font(const std::string& file, int pixelSize, bool antialias)
{
    m_first = 0;
    m_last = 255;
    FreeTypeSession session;
    if (FT_Init_FreeType(&session.library) != 0) {
        // Reset so the session's destructor never frees a handle init did not give.
        session.library = nullptr;
        std::printf("Failed to start freetype library.\n");
        return;
    }
    if (FT_New_Face(session.library, file.c_str(), 0, &session.face) != 0) {
        session.face = nullptr;
        std::printf("Failed to load font.\n");
        return;
    }
    // A negative size is refused before it is cast to unsigned.
    if (pixelSize < 0 || FT_Set_Pixel_Sizes(session.face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        std::printf("Pixel size error.\n");
        return;
    }

    std::vector<Image> pictures(256);
    GlyphMetrics metrics[256];
    const FT_Int32 flags = FT_LOAD_RENDER | (antialias ? 0 : FT_LOAD_MONOCHROME);
    int ascent = 0, descent = 0;
    for (int c = 0; c < 256; ++c) {
        // A character that fails keeps zero metrics and an empty picture, but still owns a cell.
        if (FT_Load_Char(session.face, static_cast<FT_ULong>(c), flags) != 0) {
            std::printf("Failed to load antialiased char.\n");
            continue;
        }
        const FT_GlyphSlot glyph = session.face->glyph;
        GlyphMetrics& m = metrics[c];
        m.width = glyph->metrics.width;
        m.height = glyph->metrics.height;
        m.bearingX = glyph->metrics.horiBearingX;
        m.bearingY = glyph->metrics.horiBearingY;
        m.advance = glyph->metrics.horiAdvance;
        pictures[c] = glyphPicture(glyph->bitmap);
        // Cell width is the widest glyph in whole pixels; ascent is the highest top above the
        // baseline and descent the lowest bottom (negative): bearingY 640, height 832 gives top
        // 10, bottom -3.
        m_cellWidth = std::max(m_cellWidth, static_cast<int>(m.width / 64));
        ascent = std::max(ascent, static_cast<int>(m.bearingY / 64));
        descent = std::min(descent, static_cast<int>((m.bearingY - m.height) / 64));
    }
    // Ascent 10 and descent -3 give cells 13 pixels high.
    m_cellHeight = ascent - descent;

    // Baselines of one row of cells line up at ascent pixels below the row's top.
    Image grid(16 * m_cellWidth, 16 * m_cellHeight);
    for (int c = 0; c < 256; ++c) {
        const int left = (c % 16) * m_cellWidth;
        // A glyph with bearingY 7 pixels in row 0, with ascent 10, starts 3 pixels below the row's
        // top.
        const int top = (c / 16) * m_cellHeight + ascent - static_cast<int>(metrics[c].bearingY / 64);
        // Clipped to its own cell: a bitmap a pixel wider than its metrics must not show in the
        // neighbour's cell.
        const int w = std::min(pictures[c].width(), m_cellWidth);
        // The height is limited to the bottom of this row of cells.
        const int h = std::min(pictures[c].height(), (c / 16 + 1) * m_cellHeight - top);
        if (w > 0 && h > 0)
            grid.blit(pictures[c], left, top, 0, 0, w, h);
    }
    // The per-glyph pictures are freed before the texture is made.
    pictures.clear();
    m_texture.create(grid, false);

    for (int c = 0; c < 256; ++c) {
        // Advance and bearing are truncated to whole pixels.
        m_advance[c] = static_cast<std::int16_t>(metrics[c].advance / 64);
        m_bearing[c] = static_cast<std::int16_t>(metrics[c].bearingX / 64);
    }
    m_charSeparation = 0;
    // Spaces are a fixed 30% of the pixel size rather than their advance: size 20 gives 6.
    m_spaceLength = static_cast<int>(pixelSize * 0.3);
    m_lineSeparation = m_cellHeight;
}

// The picture is read as 16 by 16 cells; the two int parameters are unused.
Font::Font(const Image& grid, int, int) : m_texture(grid, false)
{
    m_cellWidth = grid.width() / 16;
    m_cellHeight = grid.height() / 16;
    m_spaceLength = static_cast<int>(m_cellWidth * 0.3);
    m_charSeparation = 0;
    m_lineSeparation = m_cellHeight;
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column) {
            const int c = row * 16 + column;
            int first = -1, last = -1;
            // Columns are scanned left to right; the first column with any nonzero alpha is the
            // bearing, and the break leaves the y loop as soon as a column is seen inked.
            for (int x = 0; x < m_cellWidth; ++x)
                for (int y = 0; y < m_cellHeight; ++y)
                    if (grid.getpixel(column * m_cellWidth + x, row * m_cellHeight + y) >> 24) {
                        if (first < 0)
                            first = x;
                        last = x;
                        break;
                    }
            // A cell with no visible pixel leaves that character's bearing and advance unchanged.
            if (first >= 0) {
                m_bearing[c] = static_cast<std::int16_t>(first);
                // The advance is the inked width: ink in columns 2 to 6 gives bearing 2, advance
                // 5.
                m_advance[c] = static_cast<std::int16_t>(last - first + 1);
            }
        }
}

int Font::getLineWidth(const std::string& text, int start) const
{
    int width = 0;
    // A negative start counts from 0; measuring stops at the first newline, so only one line is
    // measured.
    for (std::size_t i = static_cast<std::size_t>(std::max(start, 0)); i < text.size() && text[i] != '\n'; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // A space adds m_spaceLength without m_charSeparation.
        width += c == ' ' ? m_spaceLength : m_advance[c] + m_charSeparation;
    }
    return width;
}

int Font::lineOffset(const std::string& text, int start, int halign) const
{
    // halign 1 centres and 2 right-aligns; anything else is left-aligned. A width of 41 centred
    // gives -20 by integer division.
    if (halign == 1)
        return -(getLineWidth(text, start) / 2);
    if (halign == 2)
        return -getLineWidth(text, start);
    return 0;
}

void Font::draw(float x, float y, const std::string& text, int halign, int valign) const
{
    // Any batch left open is closed first, since this draw makes its own glBegin/glEnd pair.
    closeOpenBatch();
    int pen = lineOffset(text, 0, halign);
    int lift = 0;
    // valign 1 lifts by half the text's height, any other nonzero value by all of it: 3 lines of
    // 13 give 39, or 19 centred.
    if (valign != 0) {
        const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        lift = m_lineSeparation * lines;
        if (valign == 1)
            lift /= 2;
    }
    const float w = static_cast<float>(m_cellWidth), h = static_cast<float>(m_cellHeight);
    m_texture.bind(0);
    glBegin(GL_QUADS);
    int line = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ') {
            pen += m_spaceLength;
        } else if (c == '\n') {
            // Each new line is aligned by its own width, measured from the character after the
            // newline.
            pen = lineOffset(text, static_cast<int>(i + 1), halign);
            ++line;
        } else {
            const float left = x + static_cast<float>(pen + m_bearing[c]);
            const float top = y - 1.0f + static_cast<float>(line * m_lineSeparation - lift);
            // Texture coordinates pick cell c of the 16 by 16 grid: code 65 is column 1, row 4, so
            // u runs 1/16 to 2/16 and v 4/16 to 5/16.
            const float u0 = (c % 16) / 16.0f, v0 = (c / 16) / 16.0f;
            const float u1 = (c % 16 + 1) / 16.0f, v1 = (c / 16 + 1) / 16.0f;
            glTexCoord2f(u0, v0);
            glVertex2f(left, top);
            glTexCoord2f(u1, v0);
            glVertex2f(left + w, top);
            glTexCoord2f(u1, v1);
            glVertex2f(left + w, top + h);
            glTexCoord2f(u0, v1);
            glVertex2f(left, top + h);
            pen += m_advance[c] + m_charSeparation;
        }
    }
    glEnd();
    m_texture.unbind();
}

// Uses the alignment stored in m_halign and m_valign.
void Font::draw(float x, float y, const std::string& text) const { draw(x, y, text, m_halign, m_valign); }

} // namespace amb
