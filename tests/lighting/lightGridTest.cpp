// The lighting's CPU half without a display: the sweeps on hand-made cell
// buffers, the fill from the world's tiles, emitters and decoration light
// points, the emitter registry and the filter-mode cycle.
#include "lightingFixtures.h"

#include "collision/collisionGrid.h"
#include "collision/rect.h"
#include "scene/instanceCreate.h"
#include "scene/object.h"
#include "terra/render/lightEmitter.h"
#include "terra/render/lighting.h"
#include "window/view.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

using terra::engine::LightCell;
using terra::engine::LightGrid;
using namespace lightingTest;

namespace {

using Rgb = std::array<int, 3>;

// Drops the fourth channel, which the tests check apart.
Rgb lightOf(const LightCell& c) { return {c.light[0], c.light[1], c.light[2]}; }
Rgb absorptionOf(const LightCell& c) { return {c.absorption[0], c.absorption[1], c.absorption[2]}; }

// Same value in all three channels; the fourth byte of light and of absorption is 255.
LightCell cell(int light, int absorption)
{
    const auto l = static_cast<std::uint8_t>(light), a = static_cast<std::uint8_t>(absorption);
    return LightCell{{l, l, l, 255}, {a, a, a, 255}};
}

// A grid of w x h cells, all alike.
LightGrid grid(int w, int h, LightCell fill)
{
    LightGrid g;
    g.width = w;
    g.height = h;
    // w * h is an int product, converted afterwards.
    g.cells.assign(static_cast<std::size_t>(w * h), fill);
    return g;
}

} // namespace

// A cell receives its neighbour's light less the neighbour's absorption, floored at 0: cell 3 gets
// 255 - 16 = 239, cell 2 gets 239 - 64 = 175, and cell 8 gets 111 - 64 = 47. Cell 0 stays dark
// because the sweep towards it stops at index 1.
TEST(LightSweeps, OpenAirCellAmongBlocksLightsItsNeighboursAlongRowsAndColumns)
{
    // One open-air cell (255, absorption 16) among blocks (0, absorption 64).
    const std::array<int, 9> expected = {0, 111, 175, 239, 255, 239, 175, 111, 47};

    LightGrid row = grid(9, 1, cell(0, 64));
    row.at(4, 0) = cell(255, 16);
    row.propagate();
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(lightOf(row.at(i, 0)), (Rgb{expected[i], expected[i], expected[i]})) << "column " << i;

    LightGrid column = grid(1, 9, cell(0, 64));
    column.at(0, 4) = cell(255, 16);
    column.propagate();
    for (int j = 0; j < 9; ++j)
        EXPECT_EQ(lightOf(column.at(0, j)), (Rgb{expected[j], expected[j], expected[j]})) << "row " << j;
}

// The giver's absorption is subtracted channel by channel: 200 - 10 = 190, 100 - 60 = 40, and 0 -
// 5 stays at 0.
TEST(LightSweeps, ChannelsSpreadIndependently)
{
    LightGrid g = grid(3, 1, cell(0, 0));
    g.at(1, 0) = LightCell{{200, 100, 0, 255}, {10, 60, 5, 255}};
    g.propagate();
    EXPECT_EQ(lightOf(g.at(2, 0)), (Rgb{190, 40, 0}));
    // Column 0 lies in the border: the right-to-left sweep stops at column 1.
    EXPECT_EQ(lightOf(g.at(0, 0)), (Rgb{0, 0, 0}));
    // A cell is never darkened by the sweeps.
    EXPECT_EQ(lightOf(g.at(1, 0)), (Rgb{200, 100, 0}));
}

// Light in column 0 moves only down the column, 200 - 16 = 184 at row 2; neither row 0 above it
// nor column 1 beside it receives any. The same holds for row 0 with the rows and columns swapped.
TEST(LightSweeps, FirstRowAndColumnNeverSpreadAlongTheirOwnDirection)
{
    LightGrid g = grid(3, 3, cell(0, 16));
    g.at(0, 1) = cell(200, 16); // column 0: only the column sweeps visit it
    g.propagate();
    EXPECT_EQ(lightOf(g.at(0, 2)), (Rgb{184, 184, 184}));
    EXPECT_EQ(lightOf(g.at(1, 1)), (Rgb{0, 0, 0}));
    EXPECT_EQ(lightOf(g.at(0, 0)), (Rgb{0, 0, 0}));

    LightGrid h = grid(3, 3, cell(0, 16));
    h.at(1, 0) = cell(200, 16); // row 0: only the row sweeps visit it
    h.propagate();
    EXPECT_EQ(lightOf(h.at(2, 0)), (Rgb{184, 184, 184}));
    EXPECT_EQ(lightOf(h.at(1, 1)), (Rgb{0, 0, 0}));
}

// Every cell off the path absorbs 255, so no other route carries light. The first propagate brings
// (1, 2) to 190 and (1, 3) to 180 down the column, but the row sweep has already run; the second
// carries 180 to (2, 3) as 170 and on to (3, 3) as 160.
TEST(LightSweeps, LightTurnsACornerDownThenRightOnlyOnTheSecondIteration)
{
    // Rows sweep before columns: down-then-right needs two iterations.
    LightGrid g = grid(4, 4, cell(0, 255));
    for (auto [i, j] : {std::pair{1, 2}, {1, 3}, {2, 3}, {3, 3}})
        g.at(i, j) = cell(0, 10);
    g.at(1, 1) = cell(200, 10);
    g.propagate();
    EXPECT_EQ(lightOf(g.at(1, 3)), (Rgb{180, 180, 180}));
    EXPECT_EQ(lightOf(g.at(2, 3)), (Rgb{0, 0, 0}));
    g.propagate();
    EXPECT_EQ(lightOf(g.at(2, 3)), (Rgb{170, 170, 170}));
    EXPECT_EQ(lightOf(g.at(3, 3)), (Rgb{160, 160, 160}));
}

// The border adds 22 columns and 24 rows on each side: 960 / 16 + 44 = 104 columns, 540 / 16 + 48
// = 33 + 48 = 81 rows.
TEST(LightSweeps, GridSizeFollowsTheViewWithItsBorder)
{
    const LightGrid g(960, 540);
    EXPECT_EQ(g.width, 960 / 16 + 44);
    EXPECT_EQ(g.height, 540 / 16 + 48);
    EXPECT_EQ(g.cells.size(), static_cast<std::size_t>(g.width * g.height));
}

namespace {

constexpr std::uint32_t sky = 0xFF102030u; // red 0x30, green 0x20, blue 0x10
const Rgb skyRgb = {0x30, 0x20, 0x10};
const Rgb black = {0, 0, 0};
// Absorption of open-air cells and of cells outside the world.
const Rgb air = {16, 16, 16};

struct LightFillTest : LightWorldTest {
    // Cell (i, j) is tile (18 + i, 6 + j).
    amb::View view{16 * 40 + 5, 16 * 30 + 7, 320, 240};
    // Sized for a 320 x 240 view: 20 + 44 columns by 15 + 48 rows.
    LightGrid cells{320, 240};

    void fill(const amb::View& v) { terra::engine::fillLightGrid(cells, *world, v, sky); }
    void fill() { fill(view); }
    // Takes tile coordinates and converts them with the offsets of view.
    const LightCell& at(int column, int row) const { return cells.at(column - 18, row - 6); }
};

} // namespace

TEST_F(LightFillTest, TilesGiveLightAndAbsorption)
{
    struct Case {
        const char* what;
        int column, row;
        int front, frontShape, back, backShape;
        Rgb light, absorption;
    };
    // Side by side along row 20. With shape 38 stone absorbs its full (64, 32, 16), with shape 3
    // half and with 18 a third, rounded down (64 / 3 = 21). A wall alone absorbs less than its
    // block and its shape makes no difference; platform id 4 and marker id 2 let the sky in, but
    // any wall blocks it.
    const Case cases[] = {
        {"open air", 30, 20, 0, 38, 0, 38, skyRgb, air},
        {"full stone", 31, 20, stone, 38, 0, 38, black, {64, 32, 16}},
        {"half-filled stone slope", 32, 20, stone, 3, 0, 38, black, {32, 16, 8}},
        {"third-filled stone slope", 33, 20, stone, 18, 0, 38, black, {21, 10, 5}},
        {"brick wall alone", 34, 20, 0, 38, brick, 38, black, {20, 10, 2}},
        {"brick wall of another shape", 35, 20, 0, 38, brick, 3, black, {20, 10, 2}},
        {"stone before a wall", 36, 20, stone, 38, brick, 38, black, {64, 32, 16}},
        {"platform", 37, 20, 4, 38, 0, 38, skyRgb, air},
        {"platform before a wall", 38, 20, 4, 38, dirt, 38, black, {11, 11, 11}},
        {"decoration marker", 39, 20, 2, 38, 0, 38, skyRgb, air},
        {"solid undrawn id 5", 40, 20, 5, 38, 0, 38, black, {50, 60, 70}},
    };
    // Every tile is placed before one fill reads them all.
    for (const Case& c : cases) {
        put(c.column, c.row, c.front, c.frontShape);
        putWall(c.column, c.row, c.back, c.backShape);
    }
    fill();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(lightOf(at(c.column, c.row)), c.light);
        EXPECT_EQ(absorptionOf(at(c.column, c.row)), c.absorption);
        EXPECT_EQ(at(c.column, c.row).light[3], 255);
        EXPECT_EQ(at(c.column, c.row).absorption[3], 255);
    }
}

// With the view at (0, 0) the first cell is tile (-22, -24): cell 21 is column -1, cell 23 is row
// -1, and cell (22, 24) is tile (0, 0).
TEST_F(LightFillTest, TilesOutsideTheWorldAreDarkAndAbsorbLikeAir)
{
    // At the top-left corner the border reaches 22 columns and 24 rows out.
    fill(amb::View(0, 0, 320, 240));
    EXPECT_EQ(lightOf(cells.at(21, 30)), black);
    EXPECT_EQ(absorptionOf(cells.at(21, 30)), air);
    EXPECT_EQ(lightOf(cells.at(30, 23)), black);
    EXPECT_EQ(lightOf(cells.at(22, 24)), skyRgb); // tile (0, 0)

    // At the bottom-right corner: the world is 256 x 256 tiles.
    fill(amb::View(4096 - 320, 4096 - 240, 320, 240));
    // The view starts at tile (3776 / 16, 3856 / 16) = (236, 241), so the first cell is tile (214,
    // 217); tile 255 is the last inside the world and 256 the first outside.
    const int firstColumn = (4096 - 320) / 16 - 22, firstRow = (4096 - 240) / 16 - 24;
    EXPECT_EQ(lightOf(cells.at(255 - firstColumn, 255 - firstRow)), skyRgb);
    EXPECT_EQ(lightOf(cells.at(256 - firstColumn, 255 - firstRow)), black);
    EXPECT_EQ(lightOf(cells.at(255 - firstColumn, 256 - firstRow)), black);
    EXPECT_EQ(absorptionOf(cells.at(256 - firstColumn, 256 - firstRow)), air);
}

// Each channel keeps the larger of the cell's light and the emitter's. The dim emitter leaves the
// sky in cell 49. In cell 52, 0x0000C0 and 0x00A050 give (0xC0, 0xA0, 0x00), a maximum and not a
// sum. Pixel 16 * 51 + 15 still lies in tile 51.
TEST_F(LightFillTest, EmittersBrightenTheirCellChannelByChannel)
{
    put(50, 20, stone);
    put(52, 20, stone);
    LightEmitterInstance dim(16 * 49 + 3, 16 * 20 + 9, 0x081010u); // dimmer than the sky
    LightEmitterInstance red(16 * 51 + 15, 16 * 20, 0x0000FFu);
    LightEmitterInstance inStone(16 * 50 + 8, 16 * 20 + 8, 0x204080u);
    LightEmitterInstance first(16 * 52, 16 * 20, 0x0000C0u);
    LightEmitterInstance second(16 * 52 + 1, 16 * 20 + 1, 0x00A050u);
    LightEmitterInstance farAway(-100000, 100000, 0xFFFFFFu);
    fill();
    EXPECT_EQ(lightOf(at(49, 20)), skyRgb);
    EXPECT_EQ(lightOf(at(51, 20)), (Rgb{0xFF, 0x20, 0x10}));
    EXPECT_EQ(lightOf(at(50, 20)), (Rgb{0x80, 0x40, 0x20}));
    EXPECT_EQ(lightOf(at(52, 20)), (Rgb{0xC0, 0xA0, 0x00}));
    // Emitters change light only.
    EXPECT_EQ(absorptionOf(at(50, 20)), (Rgb{64, 32, 16}));
}

// Constructing and copy-constructing add an emitter at the end; destroying one removes it and
// keeps the others in order. before counts emitters that exist before the test.
TEST(LightEmitters, RegisterWhileTheyExistAndLeaveInOrder)
{
    const std::size_t before = LightEmitter::emitters.size();
    auto a = std::make_unique<LightEmitterInstance>(1.0f, 2.0f, 3u);
    auto b = std::make_unique<LightEmitterInstance>();
    auto c = std::make_unique<LightEmitterInstance>(*a);
    ASSERT_EQ(LightEmitter::emitters.size(), before + 3);
    EXPECT_EQ(LightEmitter::emitters[before + 2], c.get());
    EXPECT_EQ(c->lightColor(), 3u);
    EXPECT_EQ(c->lightX(), 1.0f);
    EXPECT_EQ(c->lightY(), 2.0f);
    *b = *a; // assignment registers nothing new
    EXPECT_EQ(LightEmitter::emitters.size(), before + 3);
    b.reset();
    ASSERT_EQ(LightEmitter::emitters.size(), before + 2);
    EXPECT_EQ(LightEmitter::emitters[before], a.get());
    EXPECT_EQ(LightEmitter::emitters[before + 1], c.get());
    a.reset();
    c.reset();
    EXPECT_EQ(LightEmitter::emitters.size(), before);
}

namespace {

// An Object of decorationObjectIndex with a 16 x 16 box that carries its own light points.
struct FakeDecoration : amb::Object {
    FakeDecoration(float x, float y, std::vector<DecorationDefinition::LightPoint> points)
        : amb::Object(x, y, decorationObjectIndex, &box), points(std::move(points))
    {
    }
    static inline const amb::Rect box{0, 0, 16, 16};
    std::vector<DecorationDefinition::LightPoint> points;
};

// Serves as decorationLightPoints; any entity that is not a FakeDecoration has no points.
const std::vector<DecorationDefinition::LightPoint>* fakeLightPoints(const amb::Entity2d& e)
{
    const auto* d = dynamic_cast<const FakeDecoration*>(&e);
    return d ? &d->points : nullptr;
}

struct DecorationLightTest : LightFillTest {
    void SetUp() override
    {
        LightFillTest::SetUp();
        // Gives decorationObjectIndex a collision grid and installs the hook the fill calls for
        // each decoration's light points.
        context->setSpacePartitioning(decorationObjectIndex, std::make_unique<amb::CollisionGrid>(2048, 2048, 2, 2));
        decorationLightPoints = fakeLightPoints;
    }
    void TearDown() override
    {
        // The hook is cleared before the base class destroys the context, so it does not remain
        // set for later tests.
        decorationLightPoints = nullptr;
        LightFillTest::TearDown();
    }
};

} // namespace

// A fill with an empty decoration grid must match, byte for byte, a fill with no grid at all.
TEST_F(DecorationLightTest, AnEmptyDecorationGridChangesNothing)
{
    put(40, 20, stone);
    LightEmitterInstance torch(16 * 41, 16 * 20, 0x0000FFu);
    fill();
    const std::vector<LightCell> withGrid = cells.cells;
    context->setSpacePartitioning(decorationObjectIndex, nullptr);
    fill();
    ASSERT_EQ(withGrid.size(), cells.cells.size());
    for (std::size_t n = 0; n < withGrid.size(); ++n)
        ASSERT_EQ(std::memcmp(&withGrid[n], &cells.cells[n], sizeof(LightCell)), 0) << "cell " << n;
}

// Points are offsets from the decoration at pixel (720, 320): (4, 20) lands in tile (45, 21) and
// (20, 4) in tile (46, 20). The far decoration's point would land at (3200 - 2400, 3200 - 2800),
// tile (50, 25), but the decoration lies outside the rectangle, so that cell keeps the sky.
TEST_F(DecorationLightTest, LightPointsOverwriteTheirCellBeforeEmittersAdd)
{
    put(45, 21, stone);
    amb::instanceCreate<FakeDecoration>(
        16.0f * 45, 16.0f * 20, std::vector<DecorationDefinition::LightPoint>{{4, 20, 0x3060F0u}, {20, 4, 0x000010u}});
    // Outside the rectangle the fill asks for: never read.
    amb::instanceCreate<FakeDecoration>(16.0f * 200, 16.0f * 200,
        std::vector<DecorationDefinition::LightPoint>{{-16.0f * 150, -16.0f * 175, 0xFFFFFFu}});
    LightEmitterInstance emitter(16 * 46 + 2, 16 * 20 + 2, 0x000040u);
    fill();
    EXPECT_EQ(lightOf(at(45, 21)), (Rgb{0xF0, 0x60, 0x30})); // a dark stone cell lit by the point
    EXPECT_EQ(absorptionOf(at(45, 21)), (Rgb{64, 32, 16}));
    // The second point replaces the sky, then the emitter raises red.
    EXPECT_EQ(lightOf(at(46, 20)), (Rgb{0x40, 0x00, 0x00}));
    EXPECT_EQ(lightOf(at(50, 25)), skyRgb);
}

// From 3 the cycle is 0, 1, 3, 0; a mode outside it, such as 5, comes back unchanged, and the
// static filterMode stays 3 after the calls.
TEST(LightingFilterMode, F3CyclesThroughNearestVeryPixelatedAndLinear)
{
    int mode = 3;
    std::vector<int> seen;
    for (int press = 0; press < 4; ++press)
        seen.push_back(mode = Lighting::nextFilterMode(mode));
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 3, 0}));
    EXPECT_EQ(Lighting::nextFilterMode(5), 5);
    EXPECT_EQ(Lighting::filterMode, 3);
}
