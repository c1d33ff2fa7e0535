// Objects walking over every slope shape and up and down the building slopes
// of the world, testing positions with the engine's tile test.
#include "collision/rect.h"
#include "scene/instanceCreate.h"
#include "terra/brushPattern.h"
#include "terra/dynamicForSlopes.h"

#include "terraFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

using namespace terra;

namespace {

// A 10 x 24 walker, as living objects do: placeFree is the tile test.
class Walker : public DynamicForSlopes {
public:
    Walker(float x, float y, const amb::Shape* mask) : DynamicObject(x, y, 1, mask) {}
    bool placeFree(float x, float y) const override { return tileFree(x, y); }
};

const amb::Rect walkerBox(0, 0, 10, 24);
constexpr float floorY = 20 * 16 - 24; // standing on the floor row 20

struct SlopeWalkTest : WorldTest {
    void SetUp() override
    {
        WorldTest::SetUp();
        world->resize(1, 1);
        for (int c = 0; c < 128; ++c)
            put(c, 20);
        buildBrushPatterns();
    }

    // Walks for the frames with the player's physics constants; checks on
    // every frame that the walker is never inside a block, then answers
    // whether it stayed on the ground throughout.
    bool walk(Walker& w, float driveX, int frames)
    {
        bool grounded = true;
        for (int f = 0; f < frames; ++f) {
            w.stepPhysics(1, 0.27f, driveX, 0, 0.1f, 0, 4, true);
            EXPECT_TRUE(w.tileFree(w.position.x, w.position.y)) << "inside a block at frame " << f;
            EXPECT_LE(w.position.y, floorY);
            EXPECT_EQ(w.position.x, std::trunc(w.position.x));
            EXPECT_EQ(w.position.y, std::trunc(w.position.y));
            grounded = grounded && w.onGround();
        }
        return grounded;
    }

    // Pattern p stamped four times as a staircase rising to the right from
    // column 10, filled underneath, then a plateau; answers the plateau's top row.
    int buildSlope(int p)
    {
        const BrushPattern& pattern = brushPatterns[static_cast<std::size_t>(p)];
        const int w = pattern.width, h = pattern.height();
        for (int k = 0; k < 4; ++k) {
            const int left = 10 + k * w, top = 20 - (k + 1) * h;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    put(left + x, top + y, pattern.cells[static_cast<std::size_t>(x + y * w)]);
            for (int y = top + h; y < 20; ++y)
                for (int x = 0; x < w; ++x)
                    put(left + x, y);
        }
        const int plateau = 20 - 4 * h;
        for (int c = 10 + 4 * w; c < 128; ++c)
            for (int r = plateau; r < 20; ++r)
                put(c, r);
        return plateau;
    }
};

} // namespace

TEST_F(SlopeWalkTest, EveryShapeIsCrossedOrStopsTheWalker)
{
    for (int shape = 0; shape < slopeShapeCount; ++shape)
        for (int dir : {1, -1}) {
            SCOPED_TRACE("shape " + std::to_string(shape) + (dir > 0 ? " rightward" : " leftward"));
            put(10, 19, shape);
            // The tile spans x 160 to 175; start 60 pixels before it.
            const float start = dir > 0 ? 100 : 176 + 60;
            Walker* w = amb::instanceCreate<Walker>(start, floorY, &walkerBox);
            bool level = true;
            for (int f = 0; f < 90; ++f) {
                walk(*w, 1.5f * static_cast<float>(dir), 1);
                level = level && w->position.y == floorY;
            }
            const bool crossed = dir > 0 ? w->position.x >= 176 : w->position.x + 10 <= 160;
            const bool fullFacingEdge = dir > 0 ? shapeFullLeft(shape) : shapeFullRight(shape);
            if (fullFacingEdge) {
                // A full edge 16 pixels high: stopped against the tile.
                EXPECT_FALSE(crossed);
                EXPECT_EQ(dir > 0 ? w->contactRight : w->contactLeft, 1);
                EXPECT_EQ(w->position.x, dir > 0 ? 150 : 176);
            } else if (shapeFill(shape) == 0) {
                EXPECT_TRUE(crossed);
                EXPECT_TRUE(level);
            } else {
#ifdef TERRA_ASSET_MASKS
                // Which pieces can be climbed alone depends on the picture's
                // exact outlines; any piece is crossed or stops the walker.
                EXPECT_TRUE(crossed || (dir > 0 ? w->contactRight : w->contactLeft) == 1);
#else
                // Only slopes rising from the floor with no cliff above two
                // pixels and no steeper than two pixels up per pixel across
                // are climbed; the rest stop the walker with the flag set.
                const std::set<int> climbable =
                    dir > 0 ? std::set<int>{2, 18, 20, 26, 36} : std::set<int>{7, 19, 23, 27, 37};
                EXPECT_EQ(crossed, climbable.count(shape) == 1);
                if (!crossed) {
                    EXPECT_EQ(dir > 0 ? w->contactRight : w->contactLeft, 1);
                }
#endif
            }
            w->instanceDestroy();
            put(10, 19, 38, 0);
        }
}

TEST_F(SlopeWalkTest, TheGentleSlopesAreClimbedAndWalkedDownOnTheGround)
{
    // Three-tile, two-tile, 45-degree and steep two-tile slopes. The steep
    // one climbs two pixels per pixel across: whether it can be walked up
    // depends on the picture's outline of its foot, so the shipped picture
    // is held to the gentle ones only.
#ifdef TERRA_ASSET_MASKS
    for (int p : {5, 6, 7}) {
#else
    for (int p : {5, 6, 7, 8}) {
#endif
        SCOPED_TRACE("pattern " + std::to_string(p));
        const int plateau = buildSlope(p);
        const float top = static_cast<float>(plateau * 16 - 24);

        Walker* up = amb::instanceCreate<Walker>(100.0f, floorY, &walkerBox);
        walk(*up, 1.5f, 200);
        EXPECT_EQ(up->position.y, top);
        EXPECT_EQ(up->contactRight, 0);
        EXPECT_TRUE(up->onGround());

        // Back down to the left: the snap keeps it on the slope all the way.
        EXPECT_TRUE(walk(*up, -1.5f, 200));
        EXPECT_EQ(up->position.y, floorY);
        up->instanceDestroy();

        world->resize(1, 1);
        for (int c = 0; c < 128; ++c)
            put(c, 20);
    }
}

TEST_F(SlopeWalkTest, TheSteepThreeTileSlopeStopsTheWalker)
{
    const int plateau = buildSlope(9);
    Walker* w = amb::instanceCreate<Walker>(100.0f, floorY, &walkerBox);
    walk(*w, 1.5f, 200);
    EXPECT_EQ(w->contactRight, 1);
    EXPECT_GT(w->position.y, static_cast<float>(plateau * 16 - 24));
}
