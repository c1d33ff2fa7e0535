// A bitmap font of 256 single-byte characters in one texture of 16 by 16 equal cells, rasterised
// from an outline font file with FreeType or taken from a glyph-grid picture, drawn one textured
// quad per character with per-line alignment and adjustable spacing.
#pragma once

#include "graphics/texture.h"

#include <cstdint>
#include <string>

#pragma GCC visibility push(default)
namespace amb {

class Image;

class Font {
public:
    // Rasterises the file at the pixel size; FreeType failures print their message and leave
    // the font empty (or, for one character, that character blank).
    Font(const std::string& file, int pixelSize, bool antialias);
    // A picture holding the 16 by 16 glyph grid; advances and bearings come from its alpha.
    Font(const Image& grid, int, int);

    // halign 0 left, 1 centre, 2 right (per line); valign 0 top, 1 middle, other bottom.
    void draw(float x, float y, const std::string& text, int halign, int valign) const;
    void draw(float x, float y, const std::string& text) const;
    // Pen movement of the line starting at index start, up to the end or the first newline.
    int getLineWidth(const std::string& text, int start) const;

    void setHalign(int halign) { m_halign = halign; }
    void setValign(int valign) { m_valign = valign; }
    void setAlign(int halign, int valign)
    {
        m_halign = halign;
        m_valign = valign;
    }
    void setCharSeparation(int pixels) { m_charSeparation = pixels; }
    void setSpaceLength(int pixels) { m_spaceLength = pixels; }
    void setLineSeparation(int pixels) { m_lineSeparation = pixels; }
    int getCharSeparation() const { return m_charSeparation; }
    int getSpaceLength() const { return m_spaceLength; }

private:
    int lineOffset(const std::string& text, int start, int halign) const;

    Texture m_texture;
    int m_first = 0;
    int m_last = 0;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    std::int16_t m_advance[256] = {};
    std::int16_t m_bearing[256] = {};
    int m_spaceLength = 0;
    int m_charSeparation = 0;
    int m_lineSeparation = 0;
    int m_halign = 0;
    int m_valign = 0;
};

} // namespace amb
#pragma GCC visibility pop
