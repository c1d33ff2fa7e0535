// Visible chunk and tile ranges of a view.
#include "terra/chunkRange.h"

#include "core/truncation.h"

#include <algorithm>

namespace terra {

namespace {

// A chunk is 128 tiles of 16 pixels each, which makes 2048 pixels.
constexpr int chunkPixels = Chunk::size * 16;

} // namespace

ChunkTileRange::ChunkTileRange(const Chunk& chunk, const amb::View& view) : chunk(&chunk)
{
    const float viewX = view.x(), viewY = view.y(), viewWidth = view.width(), viewHeight = view.height();
    const float baseX = static_cast<float>(Chunk::size * chunk.cx);
    const float baseY = static_cast<float>(Chunk::size * chunk.cy);
    // The tile range is half-open, with the +1 covering a partly visible tile on the right. For
    // chunk 1, a view at x 2100 and 800 wide gives 3.25 truncated to 3, and 182.25 - 128 truncated
    // to 54.
    x1 = std::max(0, amb::truncToInt(viewX / 16 - baseX));
    x2 = std::min(Chunk::size, amb::truncToInt((viewX + viewWidth) / 16 + 1 - baseX));
    y1 = std::max(0, amb::truncToInt(viewY / 16 - baseY));
    y2 = std::min(Chunk::size, amb::truncToInt((viewY + viewHeight) / 16 + 1 - baseY));
}

ChunkRange::ChunkRange(const ChunkMap& map, const amb::View& view) : m_map(&map), m_view(view)
{
    const float viewX = view.x(), viewY = view.y(), viewWidth = view.width(), viewHeight = view.height();
    const int maxColumn = static_cast<int>(map.chunksX()) - 1;
    const int maxRow = static_cast<int>(map.chunksY()) - 1;
    firstColumn = firstRow = 0;
    // These defaults make begin() equal end(), which is also what a map with no chunks keeps.
    lastColumn = lastRow = -1;
    // An empty map has no chunk to visit.
    if (maxColumn < 0 || maxRow < 0)
        return;
    // These are inclusive chunk indices clamped to the grid. Both x 2100 and x 2900 give column 1,
    // because 2048 is the boundary.
    firstColumn = std::clamp(amb::truncToInt(viewX) / chunkPixels, 0, maxColumn);
    firstRow = std::clamp(amb::truncToInt(viewY) / chunkPixels, 0, maxRow);
    lastColumn = std::clamp(amb::truncToInt(viewX + viewWidth) / chunkPixels, 0, maxColumn);
    lastRow = std::clamp(amb::truncToInt(viewY + viewHeight) / chunkPixels, 0, maxRow);
}

ChunkRange::iterator ChunkRange::begin() const
{
    iterator it(*this, firstColumn, firstRow);
    if (lastColumn < firstColumn || lastRow < firstRow)
        return end();
    it.skipMissing();
    return it;
}

// Stepping past the last column of lastRow wraps to firstColumn on lastRow + 1, which is this
// position.
ChunkRange::iterator ChunkRange::end() const { return iterator(*this, firstColumn, lastRow + 1); }

ChunkTileRange ChunkRange::iterator::operator*() const
{
    const ChunkRange& r = *m_range;
    // skipMissing has already moved past null slots. The const chunkAt is used here, so reading
    // keeps no chunk for a snapshot.
    return ChunkTileRange(*r.m_map->chunkAt(cx, cy), r.m_view);
}

ChunkRange::iterator& ChunkRange::iterator::operator++()
{
    if (++cx > m_range->lastColumn) {
        cx = m_range->firstColumn;
        ++cy;
    }
    skipMissing();
    return *this;
}

void ChunkRange::iterator::skipMissing()
{
    const ChunkRange& r = *m_range;
    // Advances row by row, left to right, until it reaches an allocated chunk or goes past
    // lastRow.
    while (cy <= r.lastRow && !r.m_map->chunkAt(cx, cy)) {
        if (++cx > r.lastColumn) {
            cx = r.firstColumn;
            ++cy;
        }
    }
}

} // namespace terra
