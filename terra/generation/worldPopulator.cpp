// Grounds on surfaces, objects on and under blocks, and their run-time regrowth outside the view.
#include "terra/generation/worldPopulator.h"

#include "assets_api/biomeDefinition.h"
#include "assets_api/decorationDefinition.h"
#include "assets_api/groundDefinition.h"
#include "assets_api/staticContainer.h"
#include "core/processors.h"
#include "core/random.h"
#include "core/truncation.h"
#include "living/decoration.h"
#include "living/worldEditing.h"
#include "terra/regionGrid.h"
#include "terra/slopeShape.h"
#include "terra/world.h"
#include "window/view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Shared by every populator and every biome: with k plain biomes they run k times as fast.
float groundTimerValue = 0;
float objectTimerValue = 0;

constexpr int tile = terra::World::tileSize;
// A run of redraws of the choice this long does not happen with the real generator; it only
// keeps the loop finite.
constexpr int maxChoiceDraws = 10000;

bool inList(int s, std::initializer_list<int> codes)
{
    for (int c : codes)
        if (s == c)
            return true;
    return false;
}

// The decoration a list entry names, or null for a void entry or one past the table.
const DecorationDefinition* entryDefinition(AssetId entry)
{
    if (entry.isVoid())
        return nullptr;
    const DecorationDefinition* d = StaticContainer<DecorationDefinition>::find(entry.index);
    if (d == nullptr)
        std::printf("Biome object %u is not a decoration: nothing placed\n", static_cast<unsigned>(entry.index));
    return d;
}

bool blockAccepted(const terra::Tile& t, AssetId filter)
{
    return t.frontId > 4 && (filter.isVoid() || t.frontId == filter.index) && t.health != 255;
}

struct ViewTiles {
    int x1, y1, x2, y2;
    explicit ViewTiles(const amb::View& v)
        : x1(static_cast<int>(v.x() / tile)), y1(static_cast<int>(v.y() / tile)),
          x2(static_cast<int>(v.right() / tile)), y2(static_cast<int>(v.bottom() / tile))
    {
    }
    bool holds(int x, int y) const { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }
};

// The rectangle's part inside the world: the loops over an area visit no outside tile.
struct Span {
    int x1, y1, x2, y2;
};
Span insideWorld(const terra::World& world, int x1, int y1, int x2, int y2)
{
    return {std::max(x1, 0), std::max(y1, 0), std::min(x2, world.columns()), std::min(y2, world.rows())};
}

// The rows of the span where test(x, y) holds, column by column, found row by row (the tiles lie
// row by row in memory) in bands of rows side by side; test only reads the world.
using ColumnRows = std::vector<std::vector<int>>;
template <class Test> ColumnRows rowsByColumn(const Span& s, const Test& test)
{
    const std::size_t columns = static_cast<std::size_t>(std::max(0, s.x2 - s.x1));
    const int height = std::max(0, s.y2 - s.y1);
    constexpr int rowsPerBand = 128;
    const int bands =
        std::max(1, std::min(static_cast<int>(std::min(amb::usableProcessors(), 8u)), height / rowsPerBand));
    std::vector<ColumnRows> found(static_cast<std::size_t>(bands), ColumnRows(columns));
    const auto scan = [&](int band) {
        ColumnRows& rows = found[static_cast<std::size_t>(band)];
        const int y2 = band + 1 == bands ? s.y2 : s.y1 + height / bands * (band + 1);
        for (int y = s.y1 + height / bands * band; y < y2; ++y)
            for (int x = s.x1; x < s.x2; ++x)
                if (test(x, y))
                    rows[static_cast<std::size_t>(x - s.x1)].push_back(y);
    };
    std::vector<std::thread> helpers;
    int band = 1;
    for (; band < bands; ++band) {
        try {
            helpers.emplace_back(scan, band);
        } catch (const std::system_error&) {
            break; // the bands left are scanned here
        }
    }
    scan(0);
    for (std::thread& helper : helpers)
        helper.join();
    for (; band < bands; ++band)
        scan(band);
    // Band after band: each column's rows stay in order.
    ColumnRows rows = std::move(found[0]);
    for (std::size_t b = 1; b < found.size(); ++b)
        for (std::size_t c = 0; c < columns; ++c)
            rows[c].insert(rows[c].end(), found[b][c].begin(), found[b][c].end());
    return rows;
}

// The end row or column of an area edge: its ceiling, no further than the world's end. A saved
// area may hold any number, NaN included.
int areaEnd(float edge, int worldEnd)
{
    return edge > static_cast<float>(worldEnd) ? worldEnd : amb::truncToInt(std::ceil(edge));
}

} // namespace

int treeSpacing(MinimalStandard& generator)
{
    constexpr std::uint32_t bucket = 2147483645u / 9u; // 238609293
    std::uint32_t v = generator.next() - 1;
    while (v >= 9u * bucket)
        v = generator.next() - 1;
    return 4 + static_cast<int>(v / bucket);
}

WorldPopulator::WorldPopulator(terra::World& world, terra::RegionGrid& grid) : m_world(&world), m_grid(&grid) {}

float WorldPopulator::groundTimer() { return groundTimerValue; }
float WorldPopulator::objectTimer() { return objectTimerValue; }
void WorldPopulator::resetTimers() { groundTimerValue = objectTimerValue = 0; }

bool WorldPopulator::findGround(
    const BiomeDefinition& biome, int x, int y, std::uint16_t& ground, std::uint8_t& side) const
{
    const terra::Tile& t = m_world->tileAt(x, y);
    if (t.health == 255)
        return false;
    const int s = t.frontShape;
    if ((s >= 2 && s <= 7) || (s >= 20 && s <= 23) || (s >= 36 && s <= 38)) {
        if (t.frontId <= 4 || m_world->tileAt(x, y - 1).frontId > 4)
            return false;
        side = terra::GroundTile::sideTop;
    } else if (inList(s, {1, 9, 17, 19, 27})) {
        side = terra::GroundTile::sideRight;
    } else if (inList(s, {0, 8, 16, 18, 26})) {
        side = terra::GroundTile::sideLeft;
    } else {
        return false;
    }
    const AssetId g = biome.groundFor(t.frontId);
    // A biome may name something else than a ground: the renderer looks grounds up by index.
    if (g.isVoid() || g.category != AssetCategory::Ground || !StaticContainer<GroundDefinition>::find(g.index))
        return false;
    ground = g.index;
    return true;
}

bool WorldPopulator::growGround(const BiomeDefinition& biome, int x, int y)
{
    std::uint16_t ground = 0;
    std::uint8_t side = 0;
    if (!findGround(biome, x, y, ground, side))
        return false;
    m_grid->addGroundTile(x, y, ground, side);
    return true;
}

void WorldPopulator::growGroundsIn(const BiomeDefinition& biome)
{
    const amb::Rect a = biome.area();
    const Span s = insideWorld(*m_world, amb::truncToInt(a.x1), amb::truncToInt(a.y1),
        areaEnd(a.x2, m_world->columns()), areaEnd(a.y2, m_world->rows()));
    // Found row by row, added column by column: growing changes no tile.
    const ColumnRows rows = rowsByColumn(s, [&](int x, int y) {
        std::uint16_t ground = 0;
        std::uint8_t side = 0;
        return findGround(biome, x, y, ground, side);
    });
    for (int x = s.x1; x < s.x2; ++x)
        for (int y : rows[static_cast<std::size_t>(x - s.x1)])
            growGround(biome, x, y);
}

bool WorldPopulator::canHoldObject(AssetId filter, int x, int y) const
{
    const terra::Tile& t = m_world->tileAt(x, y);
    return blockAccepted(t, filter) && m_world->tileAt(x, y - 1).frontId == 0 && terra::shapeFullTop(t.frontShape);
}

bool WorldPopulator::canHangObject(AssetId filter, int x, int y) const
{
    const terra::Tile& t = m_world->tileAt(x, y);
    return blockAccepted(t, filter) && m_world->tileAt(x, y + 1).frontId == 0 && terra::shapeFullBottom(t.frontShape);
}

std::size_t WorldPopulator::chooseEntry(std::size_t entries)
{
    // An exponential draw cut at 1: the first entries of a list come most often.
    float v = 1;
    for (int draw = 0; draw < maxChoiceDraws; ++draw) {
        const double u = static_cast<double>(m_choice.next() - 1) * (1.0 / 2147483648.0);
        const float oneMinus = static_cast<float>(1.0 - u);
        v = -std::log(oneMinus) / m_rate;
        if (v <= 1)
            break;
        v = 1;
    }
    std::size_t i = static_cast<std::size_t>((v + 0.05f) * static_cast<float>(entries - 1));
    return i >= entries ? entries - 1 : i;
}

const DecorationDefinition* WorldPopulator::chooseFitting(
    const std::vector<AssetId>& list, AssetId filter, int x, int y, Fits fits, unsigned& index)
{
    if (list.empty() || !(this->*fits)(filter, x, y))
        return nullptr;
    const AssetId entry = list[chooseEntry(list.size())];
    const DecorationDefinition* d = entryDefinition(entry);
    if (d == nullptr)
        return nullptr;
    for (int c = x + 1; c < x + d->width; ++c)
        if (!(this->*fits)(filter, c, y))
            return nullptr;
    index = entry.index;
    return d;
}

bool WorldPopulator::placeObject(const std::vector<AssetId>& list, AssetId filter, int x, int y, bool randomizeFrame)
{
    unsigned index = 0;
    const DecorationDefinition* d = chooseFitting(list, filter, x, y, &WorldPopulator::canHoldObject, index);
    if (d == nullptr)
        return false;
    // The object's bottom row is the row above the ground.
    Decoration* placed = placeDecoration(
        *m_world, static_cast<float>(tile * x), static_cast<float>(tile * (y - d->height)), index, false, false);
    if (placed == nullptr)
        return false;
    if (randomizeFrame)
        placed->randomizeFrame();
    return true;
}

bool WorldPopulator::hangObject(const std::vector<AssetId>& list, AssetId filter, int x, int y)
{
    unsigned index = 0;
    if (chooseFitting(list, filter, x, y, &WorldPopulator::canHangObject, index) == nullptr)
        return false;
    return placeDecoration(*m_world, static_cast<float>(tile * x), static_cast<float>(tile * (y + 1)), index, false,
               false) != nullptr;
}

void WorldPopulator::placeObjectsIn(const std::vector<AssetId>& list, AssetId filter, int x1, int y1, int x2, int y2)
{
    if (list.empty())
        return;
    const Span s = insideWorld(*m_world, x1, y1, x2, y2);
    // A placement only fills air: a tile that cannot hold an object as the pass begins never can
    // during it, and trying it would draw nothing.
    const ColumnRows rows = rowsByColumn(s, [&](int x, int y) { return canHoldObject(filter, x, y); });
    for (int x = s.x1; x < s.x2; ++x)
        for (int y : rows[static_cast<std::size_t>(x - s.x1)])
            placeObject(list, filter, x, y, true);
}

void WorldPopulator::hangObjectsIn(const std::vector<AssetId>& list, AssetId filter, int x1, int y1, int x2, int y2)
{
    if (list.empty())
        return;
    const Span s = insideWorld(*m_world, x1, y1, x2, y2);
    const ColumnRows rows = rowsByColumn(s, [&](int x, int y) { return canHangObject(filter, x, y); });
    for (int x = s.x1; x < s.x2; ++x)
        for (int y : rows[static_cast<std::size_t>(x - s.x1)])
            hangObject(list, filter, x, y);
}

void WorldPopulator::populateGround(const BiomeDefinition& biome, const amb::View& view, float dt)
{
    if (groundTimerValue < 500) {
        groundTimerValue += dt;
        return;
    }
    const ViewTiles seen(view);
    const amb::Rect a = biome.area();
    const int columns = amb::truncToInt(a.x2 - a.x1);
    if (columns > 0) {
        const int x = amb::truncToInt(a.x1 + static_cast<float>(amb::rand() % columns));
        const int yEnd = areaEnd(a.y2, m_world->rows());
        for (int y = std::max(amb::truncToInt(a.y1), 0); y < yEnd; ++y)
            if (!seen.holds(x, y) && growGround(biome, x, y)) {
                groundTimerValue = 0;
                return;
            }
    }
    groundTimerValue -= 50;
}

void WorldPopulator::populateObjects(
    const std::vector<AssetId>& list, AssetId filter, int x1, int y1, int x2, int y2, const amb::View& view, float dt)
{
    if (objectTimerValue < 600) {
        objectTimerValue += dt;
        return;
    }
    const ViewTiles seen(view);
    if (x2 > x1) {
        // The width of an area wider than the world may pass an int; the column, between x1 and
        // x2, never does.
        const int x = static_cast<int>(x1 + amb::rand() % (std::int64_t{x2} - x1));
        for (int y = std::max(y1, 0); y < std::min(y2, m_world->rows()); ++y)
            if (!seen.holds(x, y) && placeObject(list, filter, x, y, false)) {
                objectTimerValue = 0;
                return;
            }
    }
    objectTimerValue -= 60;
}
