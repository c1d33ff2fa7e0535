// Overlay grid storage, cell look-up, editing and its stored form.
#include "terra/regionGrid.h"

#include "assets_api/groundDefinition.h"
#include "assets_api/oreDefinition.h"
#include "assets_api/staticContainer.h"
#include "stream/streamData.h"

#include <algorithm>
#include <cstring>

namespace terra {

// Starts null; per the header the game assigns it, so code reading RegionGrid::instance depends on
// that having happened first.
RegionGrid* RegionGrid::instance = nullptr;

namespace {

// Gives groundAt and oreAt a reference to return when the cell has no record: a GroundTile comes
// back all zero, an OreTile with oreIndex -1.
template <class T> T& emptyRecord()
{
    // One per thread, reset on every hand-out, so writes to it are lost.
    thread_local T record;
    // The reset also changes what any caller still holding an earlier empty reference sees.
    record = T();
    return record;
}

// Records keep region-local coordinates, so callers pass column % regionSize and row % regionSize,
// not world tiles.
template <class Record> bool inCell(const Record& r, int x, int y) { return r.x == x && r.y == y; }

} // namespace

// x and y are narrowed to 16 bits; callers pass region-local values of 0-127.
OreTile::OreTile(int x, int y, unsigned oreIndex)
    : oreIndex(static_cast<std::int32_t>(oreIndex)), x(static_cast<std::uint16_t>(x)), y(static_cast<std::uint16_t>(y)),
      hitPoints(static_cast<std::uint16_t>(StaticContainer<OreDefinition>::at(oreIndex).hitPoints))
{
}

// Negative sizes clamp to 0, e.g. RegionGrid(-3, 5) holds no slots; the slots hold no regions, so
// regionAt returns null for every slot until resize allocates them.
RegionGrid::RegionGrid(int regionsWide, int regionsHigh)
    : m_regions(
          static_cast<std::size_t>(std::max(0, regionsWide)) * static_cast<std::size_t>(std::max(0, regionsHigh))),
      m_wide(std::max(0, regionsWide)), m_high(std::max(0, regionsHigh))
{
}

void RegionGrid::resize(int w, int h)
{
    m_wide = std::max(0, w);
    m_high = std::max(0, h);
    m_regions.clear();
    m_regions.resize(static_cast<std::size_t>(m_wide) * static_cast<std::size_t>(m_high));
    // With m_wide 0 the vector is empty and the loop never divides by zero; with w = 4, slot 6
    // becomes region (2, 1).
    for (std::size_t i = 0; i < m_regions.size(); ++i) {
        m_regions[i] = std::make_unique<Region>();
        m_regions[i]->rx = static_cast<std::int32_t>(i % static_cast<std::size_t>(m_wide));
        m_regions[i]->ry = static_cast<std::int32_t>(i / static_cast<std::size_t>(m_wide));
    }
}

RegionGrid::Region* RegionGrid::regionAt(int rx, int ry)
{
    // Delegates to the const overload so the bounds check and indexing exist once.
    return const_cast<Region*>(static_cast<const RegionGrid*>(this)->regionAt(rx, ry));
}

const RegionGrid::Region* RegionGrid::regionAt(int rx, int ry) const
{
    if (rx < 0 || ry < 0 || rx >= m_wide || ry >= m_high)
        return nullptr;
    // Row-major, matching resize: with 4 regions wide, region (2, 1) is slot 2 + 1 * 4 = 6.
    return m_regions[static_cast<std::size_t>(rx) + static_cast<std::size_t>(ry) * static_cast<std::size_t>(m_wide)]
        .get();
}

RegionGrid::Region* RegionGrid::regionOf(int column, int row)
{
    // Needed because integer division truncates toward zero: column -5 would otherwise give -5 /
    // 128 = 0 and land in region 0.
    if (column < 0 || row < 0)
        return nullptr;
    // E.g. tile (300, 70) is in region (2, 0).
    return regionAt(column / regionSize, row / regionSize);
}

GroundTile& RegionGrid::groundAt(int column, int row)
{
    if (Region* r = regionOf(column, row)) {
        // Tile (300, 70) is cell (44, 70) of its region; the search returns the first matching
        // record.
        const int x = column % regionSize, y = row % regionSize;
        for (GroundTile& g : r->grounds)
            if (inCell(g, x, y))
                return g;
    }
    return emptyRecord<GroundTile>();
}

OreTile& RegionGrid::oreAt(int column, int row)
{
    if (Region* r = regionOf(column, row)) {
        const int x = column % regionSize, y = row % regionSize;
        for (OreTile& o : r->ores)
            if (inCell(o, x, y))
                return o;
    }
    return emptyRecord<OreTile>();
}

// Region-local x and y fit the 8-bit fields; pad is written as 0.
bool RegionGrid::addGroundTile(int column, int row, std::uint16_t groundIndex, std::uint8_t sides)
{
    Region* r = regionOf(column, row);
    if (!r)
        return false;
    const int x = column % regionSize, y = row % regionSize;
    for (const GroundTile& g : r->grounds)
        if (inCell(g, x, y))
            return false;
    r->grounds.push_back(GroundTile{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), groundIndex, sides, 0});
    return true;
}

// No duplicate check, so oreAt and removeOre see only the earliest ore of such a cell.
void RegionGrid::appendOre(int column, int row, unsigned oreIndex)
{
    if (Region* r = regionOf(column, row))
        r->ores.push_back(OreTile(column % regionSize, row % regionSize, oreIndex));
}

bool RegionGrid::addOre(int column, int row, unsigned oreIndex)
{
    Region* r = regionOf(column, row);
    if (!r)
        return false;
    const int x = column % regionSize, y = row % regionSize;
    for (const OreTile& o : r->ores)
        if (inCell(o, x, y))
            return false;
    r->ores.push_back(OreTile(x, y, oreIndex));
    return true;
}

void RegionGrid::removeGroundTiles(int column, int row)
{
    if (Region* r = regionOf(column, row)) {
        const int x = column % regionSize, y = row % regionSize;
        // Removes every ground of the cell, whereas removeOre removes just one ore.
        std::erase_if(r->grounds, [&](const GroundTile& g) { return inCell(g, x, y); });
    }
}

bool RegionGrid::removeOre(int column, int row)
{
    Region* r = regionOf(column, row);
    if (!r)
        return false;
    const int x = column % regionSize, y = row % regionSize;
    auto it = std::find_if(r->ores.begin(), r->ores.end(), [&](const OreTile& o) { return inCell(o, x, y); });
    if (it == r->ores.end())
        return false;
    // vector::erase keeps the other ores in their order.
    r->ores.erase(it);
    return true;
}

// Zero or negative width or height does nothing; cells outside the grid are skipped by regionOf.
void RegionGrid::clearArea(int column, int row, int width, int height)
{
    for (int y = row; y < row + height; ++y)
        for (int x = column; x < column + width; ++x) {
            removeGroundTiles(x, y);
            removeOre(x, y);
        }
}

void RegionGrid::write(amb::StreamData& out) const
{
    for (const auto& region : m_regions) {
        // A slot without region stores as an empty one, keeping the block in step.
        const std::uint32_t grounds = region ? static_cast<std::uint32_t>(region->grounds.size()) : 0;
        out << grounds;
        for (std::uint32_t i = 0; i < grounds; ++i) {
            const GroundTile& g = region->grounds[i];
            out << g.x << g.y << g.groundIndex << g.sides;
        }
        const std::uint32_t ores = region ? static_cast<std::uint32_t>(region->ores.size()) : 0;
        out << ores;
        for (std::uint32_t i = 0; i < ores; ++i) {
            const OreTile& o = region->ores[i];
            // Written as int plus three 16-bit fields; spare is not written, and neither is a
            // ground's pad.
            out << static_cast<int>(o.oreIndex) << o.x << o.y << o.hitPoints;
        }
    }
}

namespace {

// A signed count; false when it cannot be read or is negative.
bool readCount(amb::StreamReader& in, std::int32_t& count)
{
    count = 0;
    if (in.read(&count, sizeof count, 1) != 1 || count < 0) {
        count = 0;
        return false;
    }
    return true;
}

// memcpy reads the value from the byte buffer without relying on its alignment.
template <class T> T fromBytes(const unsigned char* bytes)
{
    T v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

} // namespace

bool RegionGrid::read(amb::StreamReader& in, std::size_t* droppedGrounds)
{
    // Grounds are checked against the definitions loaded at the time of this call.
    const std::size_t groundCount = StaticContainer<GroundDefinition>::_elements.size();
    bool whole = true;
    for (const auto& slot : m_regions) {
        // A slot without region is read into a scratch one, keeping the block in step.
        Region scratch;
        Region& region = slot ? *slot : scratch;
        // Replaces whatever the region held before rather than merging with it.
        region.grounds.clear();
        region.ores.clear();

        // Records are appended as they are read, so a corrupt count never
        // allocates more than the data holds.
        std::int32_t count = 0;
        // readCount comes first so that it still runs after an earlier failure; putting whole
        // first would short-circuit and skip the read.
        whole = readCount(in, count) && whole;
        for (std::int32_t i = 0; i < count; ++i) {
            // x, y, a 16-bit ground index and sides, the layout write produces.
            unsigned char b[5];
            if (in.read(b, sizeof b, 1) != 1) {
                whole = false;
                break;
            }
            const GroundTile g{b[0], b[1], fromBytes<std::uint16_t>(b + 2), b[4], 0};
            // The renderer looks every ground up in its table.
            if (g.groundIndex >= groundCount) {
                whole = false;
                if (droppedGrounds)
                    ++*droppedGrounds;
                // The record's bytes are already consumed, so the next record still starts in the
                // right place.
                continue;
            }
            region.grounds.push_back(g);
        }

        whole = readCount(in, count) && whole;
        for (std::int32_t i = 0; i < count; ++i) {
            unsigned char b[10];
            if (in.read(b, sizeof b, 1) != 1) {
                whole = false;
                break;
            }
            // Starts from the default record so spare is 0; the stored ore index is kept without
            // checking it against the ore table.
            OreTile o;
            o.oreIndex = fromBytes<std::int32_t>(b);
            o.x = fromBytes<std::uint16_t>(b + 4);
            o.y = fromBytes<std::uint16_t>(b + 6);
            o.hitPoints = fromBytes<std::uint16_t>(b + 8);
            region.ores.push_back(o);
        }
    }
    // Also false when the reader had already run out before this block.
    return whole && in.good();
}

// With table {2, -1}, stored index 0 becomes 2, while stored 1 and stored 5 become the empty
// record with oreIndex -1, which drawOreTiles skips.
void RegionGrid::remapOres(const std::vector<int>& table)
{
    for (const auto& region : m_regions) {
        if (!region)
            continue;
        for (OreTile& o : region->ores) {
            const bool mapped = o.oreIndex >= 0 && static_cast<std::size_t>(o.oreIndex) < table.size() &&
                table[static_cast<std::size_t>(o.oreIndex)] >= 0;
            if (mapped)
                o.oreIndex = table[static_cast<std::size_t>(o.oreIndex)];
            else
                o = OreTile();
        }
    }
}

} // namespace terra
