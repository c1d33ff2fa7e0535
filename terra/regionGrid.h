// The overlay grid: ground decorations and ore deposits too sparse for the
// tile record, kept in lists per region of 128 x 128 tiles aligned with the
// world's chunks; its stored form is the world save's ore block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace amb {
class StreamData;
class StreamReader;
} // namespace amb

namespace terra {

// A ground decoration on the faces of one tile named by its side bits.
struct GroundTile {
    static constexpr std::uint8_t sideTop = 1, sideBottom = 2, sideLeft = 4, sideRight = 8;

    // Tile within its region, 0-127.
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    std::uint16_t groundIndex = 0;
    std::uint8_t sides = 0;
    std::uint8_t pad = 0;

    bool onTop() const { return (sides & sideTop) != 0; }
    bool onBottom() const { return (sides & sideBottom) != 0; }
    bool onLeft() const { return (sides & sideLeft) != 0; }
    bool onRight() const { return (sides & sideRight) != 0; }
    void clearSides() { sides = 0; }
    bool hasSides() const { return sides != 0; }
};

// An ore deposit in one tile, with hit points of its own.
struct OreTile {
    // The empty record {-1, 0, 0, 0, 0}.
    OreTile() = default;
    // Hit points from the ore definition, kept in 16 bits; the index must be
    // in the ore table (checked by the table).
    OreTile(int x, int y, unsigned oreIndex);

    bool hasHitPoints() const { return hitPoints != 0; }

    // -1: no ore.
    std::int32_t oreIndex = -1;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint16_t hitPoints = 0;
    std::uint16_t spare = 0;
};

static_assert(sizeof(GroundTile) == 6 && sizeof(OreTile) == 12, "record sizes");

class RegionGrid {
public:
    static constexpr int regionSize = 128;

    // Unordered lists: appended at the end, removed by shifting the rest down.
    struct Region {
        std::int32_t rx = 0;
        std::int32_t ry = 0;
        std::vector<GroundTile> grounds;
        std::vector<OreTile> ores;
    };

    // The game's grid, set by the game.
    static RegionGrid* instance;

    // That many empty region slots.
    RegionGrid(int regionsWide, int regionsHigh);
    RegionGrid(const RegionGrid&) = delete;
    RegionGrid& operator=(const RegionGrid&) = delete;

    // Deletes every region, then allocates every region empty; slot i is
    // region (i % w, i / w).
    void resize(int w, int h);
    // The region, or null for an empty slot or a place outside the grid.
    Region* regionAt(int rx, int ry);
    const Region* regionAt(int rx, int ry) const;
    int regionsWide() const { return m_wide; }
    int regionsHigh() const { return m_high; }

    // Cells are world tiles (column, row). The first record of the cell, or a
    // shared empty record, reset on every such call so writes to it are lost.
    GroundTile& groundAt(int column, int row);
    OreTile& oreAt(int column, int row);

    // False when the region is missing or the cell has a ground already.
    bool addGroundTile(int column, int row, std::uint16_t groundIndex, std::uint8_t sides);
    // Appends an ore even where the cell has one (vein growth).
    void appendOre(int column, int row, unsigned oreIndex);
    // False when the region is missing or the cell has an ore already.
    bool addOre(int column, int row, unsigned oreIndex);
    void removeGroundTiles(int column, int row);
    // Removes the cell's first ore; false when there is none.
    bool removeOre(int column, int row);
    // Grounds and first ores of every cell of the rectangle.
    void clearArea(int column, int row, int width, int height);

    // Per region in slot order: u32 count and 5-byte grounds (x, y, index,
    // sides), u32 count and 10-byte ores (index, x, y, hit points).
    void write(amb::StreamData& out) const;
    // Reads what write wrote into the regions in slot order. Answers false,
    // keeping only whole records read, when the data ends early or holds a
    // negative count, or when the reader had already failed; drops grounds
    // that name no ground definition, counted in droppedGrounds when given.
    bool read(amb::StreamReader& in, std::size_t* droppedGrounds = nullptr);
    // After a load: each ore index goes through the table (stored index ->
    // current index, -1 for none); ores the table does not map become the
    // empty record and stay in their list.
    void remapOres(const std::vector<int>& table);

private:
    Region* regionOf(int column, int row);

    std::vector<std::unique_ptr<Region>> m_regions;
    std::int32_t m_wide;
    std::int32_t m_high;
};

} // namespace terra
