// The chunks a view rectangle touches and, in each, the chunk-local tiles it
// covers: how renderers and the overlay grid walk only what is on screen.
#pragma once

#include "terra/chunkMap.h"
#include "window/view.h"

namespace terra {

// Chunk-local tiles of one chunk under a view: columns [x1, x2), rows [y1, y2).
struct ChunkTileRange {
    ChunkTileRange(const Chunk& chunk, const amb::View& view);

    const Chunk* chunk;
    int x1, x2, y1, y2;
};

class ChunkRange {
public:
    // Visits chunk columns left to right within chunk rows top to bottom,
    // skipping missing chunks.
    class iterator {
    public:
        ChunkTileRange operator*() const;
        iterator& operator++();
        bool operator==(const iterator& other) const { return cx == other.cx && cy == other.cy; }

        int cx, cy;

    private:
        friend class ChunkRange;
        iterator(const ChunkRange& range, int cx, int cy) : cx(cx), cy(cy), m_range(&range) {}
        void skipMissing();

        const ChunkRange* m_range;
    };

    // The chunks under the view's world rectangle.
    ChunkRange(const ChunkMap& map, const amb::View& view);

    iterator begin() const;
    // (first column, last row + 1).
    iterator end() const;

    // Inclusive chunk bounds, clipped to the map; empty when the map is.
    int firstColumn, firstRow, lastColumn, lastRow;

private:
    const ChunkMap* m_map;
    amb::View m_view;
};

} // namespace terra
