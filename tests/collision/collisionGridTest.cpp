// CollisionGrid: cell ranges, removal, searches and retrieval.
#include "collision/collisionGrid.h"
#include "collision/entity2d.h"
#include "collision/rect.h"

#include <gtest/gtest.h>

#include <algorithm>

using amb::CollisionGrid;
using amb::Entity2d;
using amb::Rect;

namespace {

// Cells of 100 pixels, 2 x 2.
struct Grid2x2 : ::testing::Test {
    CollisionGrid grid{100, 100, 2, 2};
};

} // namespace

TEST_F(Grid2x2, BoxesAreFiledByTruncationAndFoldedOntoTheBorder)
{
    // Boxes read through retrieve over the whole grid (mode 1, overlapping).
    const Rect small(0, 0, 60, 60), edge(0, 0, 50, 50), wide(0, 0, 300, 20);
    Entity2d leftTop(-50, -50, &small); // box (-50, -50, 10, 10): cell (0, 0) only
    Entity2d onBorder(50, 50, &edge);   // box (50, 50, 100, 100): the right edge lies on the border
    Entity2d beyond(150, 20, &wide);    // reaches far beyond the last column
    grid.insert(&leftTop);
    grid.insert(&onBorder);
    grid.insert(&beyond);
    auto all = grid.retrieve(-1000, -1000, 1000, 1000, 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), &leftTop), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), &onBorder), 4);
    EXPECT_EQ(std::count(all.begin(), all.end(), &beyond), 1);
    // beyond sits in column 1 only (its box starts at x = 150).
    auto right = grid.retrieve(101, 0, 199, 99, 1);
    EXPECT_EQ(std::count(right.begin(), right.end(), &beyond), 1);
    EXPECT_EQ(grid.count(), 3);
}

TEST_F(Grid2x2, RemoveFindsAMovedEntityAndReportsWhatItDid)
{
    const Rect box(0, 0, 10, 10);
    Entity2d e(20, 20, &box), f(120, 120, &box);
    grid.insert(&e);
    grid.insert(&f);
    // e moved without being re-filed: it still leaves its old cell.
    e.position = amb::Pt2(150, 20);
    EXPECT_TRUE(grid.remove(&e));
    e.position = amb::Pt2(20, 20);
    const auto all = grid.retrieve(-1000, -1000, 1000, 1000, 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), &e), 0);
    EXPECT_EQ(grid.count(), 1);
    // Nothing left to remove: false and the count stays.
    EXPECT_FALSE(grid.remove(&e));
    EXPECT_EQ(grid.count(), 1);
    // count is insertions minus removals and survives clear(); what was
    // cleared is no longer filed.
    grid.clear();
    EXPECT_EQ(grid.count(), 1);
    EXPECT_TRUE(grid.retrieve(-1000, -1000, 1000, 1000, 1).empty());
    EXPECT_FALSE(grid.remove(&f));
    EXPECT_EQ(grid.count(), 1);
}

TEST_F(Grid2x2, SearchesListAnEntityOncePerScannedCell)
{
    const Rect box(0, 0, 20, 20);
    Entity2d straddling(90, 40, &box); // box (90, 40, 110, 60): cells (0, 0) and (1, 0)
    Entity2d alone(10, 150, &box);
    grid.insert(&straddling);
    grid.insert(&alone);
    Entity2d probe(0, 0, &box);
    // Query rectangle (95, 45, 115, 65) spans both cells of straddling.
    const auto found = grid.instancesCollision(&probe, 95, 45);
    EXPECT_EQ(found, (std::vector<const Entity2d*>{&straddling, &straddling}));
    EXPECT_EQ(grid.instanceCollision(&probe, 95, 45), &straddling);
    EXPECT_TRUE(grid.collision(&probe, 0, 140));
    EXPECT_EQ(grid.instanceCollision(&probe, 0, 140), &alone);
    // Boxes only touching: the exact test says no.
    EXPECT_FALSE(grid.collision(&probe, 70, 40));
    EXPECT_FALSE(grid.collision(&probe, 150, 150));
    // A probe without mask finds nothing.
    Entity2d ghost(0, 0, nullptr);
    EXPECT_EQ(grid.instanceCollision(&ghost, 95, 45), nullptr);
}

TEST_F(Grid2x2, RetrieveModes)
{
    const Rect box(0, 0, 20, 20);
    Entity2d e(10, 10, &box); // box (10, 10, 30, 30)
    grid.insert(&e);
    struct Case {
        Rect query;
        int mode;
        bool listed;
    } cases[] = {
        {{10, 10, 30, 30}, 0, true},  // equal boxes are inside
        {{10, 10, 30, 30}, 2, false}, // so they do not cross
        {{10, 10, 30, 30}, 1, true},
        {{0, 0, 20, 20}, 0, false},
        {{0, 0, 20, 20}, 1, true},
        {{0, 0, 20, 20}, 2, true},
        {{30, 0, 60, 60}, 1, false}, // only touching
        {{30, 0, 60, 60}, 7, false},
        {{0, 0, 99, 99}, 0, true},
    };
    for (const Case& c : cases) {
        const auto got = grid.retrieve(c.query.x1, c.query.y1, c.query.x2, c.query.y2, c.mode);
        EXPECT_EQ(!got.empty(), c.listed) << c.query.x1 << "," << c.query.y1 << " mode " << c.mode;
    }
    // Straddling two cells: listed twice.
    Entity2d wide(80, 10, &box);
    grid.insert(&wide);
    const auto got = grid.retrieve(0, 0, 199, 50, 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), &wide), 2);
}

TEST(CollisionGrid, CountAfterTwoInsertsOneRemoveAndClear)
{
    CollisionGrid grid(100, 100, 2, 2);
    const Rect box(0, 0, 10, 10);
    Entity2d a(0, 0, &box), b(0, 0, &box);
    grid.insert(&a);
    grid.insert(&b);
    grid.remove(&a);
    grid.clear();
    EXPECT_EQ(grid.count(), 1);
}

TEST(CollisionGrid, BadSizesAndCoordinatesAreHarmless)
{
    const Rect box(0, 0, 10, 10);
    Entity2d e(1e30f, -1e30f, &box);
    CollisionGrid empty(100, 100, -3, 5);
    empty.insert(&e);
    EXPECT_TRUE(empty.retrieve(-1e30f, -1e30f, 1e30f, 1e30f, 1).empty());
    CollisionGrid zero(0, 0, 2, 2);
    zero.insert(&e);
    EXPECT_TRUE(zero.remove(&e));
    // A box wholly beyond the grid starts past the last column: no cell holds it.
    CollisionGrid far(100, 100, 4, 4);
    far.insert(&e);
    EXPECT_EQ(far.count(), 1);
    EXPECT_TRUE(far.retrieve(-1e31f, -1e31f, 1e31f, 1e31f, 1).empty());
    EXPECT_FALSE(far.collision(&e, 1e30f, -1e30f));
}
