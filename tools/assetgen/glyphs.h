// Glyph grids (16 x 16 cells, Windows-1252 layout) rasterised with FreeType, and
// text drawn from such a grid the way the engine's bitmap font measures it.
#pragma once

#include "canvas.h"

#include <string>

namespace assetgen {

// White glyphs on transparent pixels; cell x cell per character; pixelSize is the
// FreeType size; the baseline lies at 'baseline' pixels from each cell's top.
Canvas renderGlyphGrid(const std::string& fontFile, int cell, int pixelSize, int baseline);

class GridText {
public:
    explicit GridText(const Canvas& grid);
    int cell() const { return m_cell; }
    // Pen movement of the text at scale 1 (character separation 1).
    int width(const std::string& text) const;
    // Draws the text with its top-left at (x, y), glyphs tinted by c, each grid
    // pixel drawn as a scale x scale block.
    void draw(Canvas& dst, int x, int y, const std::string& text, Rgba c, int scale = 1) const;
    void drawCentred(Canvas& dst, int cx, int y, const std::string& text, Rgba c, int scale = 1) const
    {
        draw(dst, cx - width(text) * scale / 2, y, text, c, scale);
    }

private:
    const Canvas& m_grid;
    int m_cell;
    int m_bearing[256] = {};
    int m_advance[256] = {};
};

// The two grids the game loads; made once per run.
const Canvas& regularFontGrid();
const Canvas& smallFontGrid();

} // namespace assetgen
