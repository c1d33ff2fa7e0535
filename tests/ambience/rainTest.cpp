// Rain over a small world: drops stop on solid blocks only, are not born under a back wall, and
// the rain swells, tapers off once stopped, and ends when its last drop is gone.
#include "ambience/rain.h"

#include "core/random.h"
#include "window/view.h"

#include "../terra/terraFixtures.h"

#include <gtest/gtest.h>

namespace {

struct RainTest : WorldTest {
    void SetUp() override
    {
        WorldTest::SetUp();
        world->resize(1, 1);
        amb::srand(5);
    }
    amb::View view{0, 0, 640, 480};
};

TEST_F(RainTest, OnlyBlocksOfId5AndAboveStopADrop)
{
    struct Case {
        const char* what;
        int frontId;
        bool stops;
    };
    const Case cases[] = {
        {"open air", 0, false},
        {"open door", 1, false},
        {"decoration footprint", 2, false},
        {"chest or tree root", 3, false},
        {"platform", 4, false},
        {"closed door", 5, true},
        {"block", 6, true},
        {"other block", 40, true},
    };
    int column = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        column += 2;
        put(column, 20, terra::fullSquareShape, c.frontId);
        Rain rain;
        // 4 pixels above the tile: each frame falls 7 to 9 pixels, so the drop reaches it.
        const float x = column * 16.f + 4.f, y = 20 * 16.f - 4.f;
        rain.drops().push_back({x, y, Rain::dropLife, 25});
        // The first frame owes no drop (intensity starts at 0): a stopped drop is emptied.
        rain.update(*world, view, 1.f);
        ASSERT_EQ(rain.drops().size(), 1u);
        const RainDrop& drop = rain.drops()[0];
        EXPECT_EQ(drop.length == 0, c.stops);
        if (!c.stops) {
            EXPECT_GE(drop.y, y + 7.f);
            EXPECT_LE(drop.y, y + 9.f);
            EXPECT_FLOAT_EQ(drop.life, Rain::dropLife - 1.f);
        }
    }
}

TEST_F(RainTest, OutsideTheWorldDropsFallUntilTheirLifeEnds)
{
    put(0, 20);
    Rain rain;
    // Left of the world, at the height of a block in column 0: nothing is tested there.
    rain.drops().push_back({-40.f, 20 * 16.f, 3.f, 20});
    for (int frame = 0; frame < 3; ++frame)
        rain.update(*world, view, 1.f);
    EXPECT_EQ(rain.drops()[0].length, 20);
    EXPECT_GT(rain.drops()[0].y, 20 * 16.f + 20.f);
    rain.update(*world, view, 1.f);
    EXPECT_EQ(rain.drops()[0].length, 0) << "life spent";
}

TEST_F(RainTest, NoDropIsBornUnderABackWall)
{
    // The view's top row: a back wall in columns 0 to 9, open sky from column 10 on.
    for (int column = 0; column < 10; ++column)
        world->tileAt(column, 2).backId = 7;
    const amb::View cave(0, 2 * 16.f + 3.f, 640, 480);
    Rain rain;
    rain.spawnDrop(*world, cave, 5 * 16.f);
    EXPECT_TRUE(rain.drops().empty());
    rain.spawnDrop(*world, cave, 12 * 16.f);
    ASSERT_EQ(rain.drops().size(), 1u);
    const RainDrop& drop = rain.drops()[0];
    EXPECT_FLOAT_EQ(drop.x, 12 * 16.f);
    EXPECT_FLOAT_EQ(drop.y, cave.y());
    EXPECT_FLOAT_EQ(drop.life, Rain::dropLife);
    EXPECT_GE(drop.length, 10);
    EXPECT_LE(drop.length, 39);
}

TEST_F(RainTest, SwellsTapersOffAndFinishes)
{
    // A floor 20 tiles down ends every drop quickly.
    for (int column = 0; column < 128; ++column)
        put(column, 20);
    // Drops are born from 80 to 1360 pixels: all over the 2048-pixel world.
    const amb::View sky(400, 0, 640, 160);
    Rain rain;
    for (int frame = 0; frame < 150; ++frame)
        rain.update(*world, sky, 1.f);
    EXPECT_GE(rain.intensity(), Rain::fullIntensity);
    EXPECT_LT(rain.intensity(), Rain::fullIntensity + 0.11f);
    // At full intensity about ten drops are owed a frame; nearly all are born over open sky.
    const int before = rain.live();
    EXPECT_GT(before, 100);
    for (const RainDrop& drop : rain.drops())
        if (drop.length != 0) {
            EXPECT_LT(drop.y, 20 * 16.f);
            EXPECT_GE(drop.x, sky.x() - Rain::margin);
        }

    rain.stop();
    EXPECT_FLOAT_EQ(rain.intensity(), Rain::fullIntensity);
    rain.update(*world, sky, 1.f);
    const float tapering = rain.intensity();
    EXPECT_LT(tapering, Rain::fullIntensity);
    rain.stop();
    EXPECT_FLOAT_EQ(rain.intensity(), tapering) << "a second stop does not raise it again";
    EXPECT_FALSE(rain.raining());

    int frames = 1;
    while (!rain.finished() && frames < 1000) {
        rain.update(*world, sky, 1.f);
        ++frames;
    }
    EXPECT_TRUE(rain.finished());
    // About 143 frames of tapering, then the last drops reach the floor.
    EXPECT_GT(frames, 140);
    EXPECT_LT(frames, 200);
}

} // namespace
