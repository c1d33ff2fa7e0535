// Dropped items, souls and loot rolls on a small world: the way out of a solid block, the fall,
// the soul bursts and colours, and the drop-entry rolls.
#include "core/random.h"
#include "common/objectType.h"
#include "living/droppedItem.h"
#include "living/loot.h"
#include "living/soul.h"
#include "math/mathFunctions.h"
#include "scene/instanceCreate.h"

#include "../terra/terraFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

// These ids are built directly. The block id gets the smaller dropped-item box checked below, and
// the sword gets the larger one.
const AssetId sword(AssetCategory::Sword, 0);
const AssetId stone(AssetCategory::Block, 5);
// The top of tile row 20 in pixels at 16 per tile, which is 320. SetUp fills that row in columns 0
// to 127 as the floor.
constexpr float floorTop = 20 * 16;

struct LootTest : WorldTest {
    void SetUp() override
    {
        WorldTest::SetUp();
        world->resize(1, 1);
        for (int c = 0; c < 128; ++c)
            put(c, 20);
        // Seeding the game's generator makes spawn directions and loot rolls repeat from run to
        // run.
        amb::srand(1);
    }

    void fill(int left, int top, int right, int bottom)
    {
        for (int r = top; r <= bottom; ++r)
            for (int c = left; c <= right; ++c)
                put(c, r);
    }

    // Casts every instance of the given object type, in the order instances() returns them. The
    // ring check assumes this is creation order, and a type mismatch would give null entries.
    template <class T> std::vector<T*> all(int index)
    {
        std::vector<T*> objects;
        for (amb::ObjectBase* o : context->instances(index))
            objects.push_back(dynamic_cast<T*>(o));
        return objects;
    }
};

} // namespace

TEST_F(LootTest, AnItemCreatedInsideABlockLeavesItThenFallsToTheFloor)
{
    // A sword created at 176,176 starts inside the filled block.
    fill(10, 10, 12, 12); // pixels 160 to 208
    auto* item = amb::instanceCreate<DroppedItem>(176.f, 176.f, ItemSlot(sword, 1), 0.f, -3.f);
    // Right, up, left and down are tried at each distance: right is free first, at 32.
    EXPECT_EQ(item->position.x, 208.f);
    EXPECT_EQ(item->position.y, 176.f);
    // The escape replaces the given velocity with a push of 2 toward the side it left by:
    // rightward here, dropping the -3 that was passed in.
    EXPECT_EQ(item->vx, 2.f);
    EXPECT_EQ(item->vy, 0.f);

    // In 200 single steps the item lands, and its position must stay in free tiles on every frame.
    for (int frame = 0; frame < 200; ++frame) {
        item->step(1);
        ASSERT_TRUE(item->tileFree(item->position.x, item->position.y)) << "frame " << frame;
    }
    // Position plus 24 meets the floor top at 320, so the sword comes to rest at y 296.
    EXPECT_EQ(item->position.y + 24, floorTop);
    EXPECT_GT(item->position.x, 208.f);
    EXPECT_EQ(item->vx, 0.f) << "ground friction stops the slide";

    // A block item's smaller box gets out upward first, 28 pixels above.
    auto* small = amb::instanceCreate<DroppedItem>(176.f, 176.f, ItemSlot(stone, 1), 0.f, 0.f);
    // 176 - 28 = 148, and the upward exit sets vy to -2.
    EXPECT_EQ(small->position.y, 148.f);
    EXPECT_EQ(small->vy, -2.f);

    // Nothing free within 48 pixels: it stays, with the velocity it was given.
    fill(0, 0, 40, 19);
    auto* stuck = amb::instanceCreate<DroppedItem>(300.f, 150.f, ItemSlot(sword, 1), 1.f, 1.f);
    EXPECT_EQ(stuck->position.x, 300.f);
    EXPECT_EQ(stuck->position.y, 150.f);
    EXPECT_EQ(stuck->vx, 1.f);
}

// attract takes a point, a strength and a range. At 40 pixels with strength 8 and range 200, vx
// becomes 0.9 * 8 / 160 * 40 = 1.8. At 30 pixels the call returns true, while distance 0 or 300
// leaves the velocity alone.
TEST_F(LootTest, AttractionPullsInRangeAndAnswersWhenCloseEnough)
{
    auto* item = amb::instanceCreate<DroppedItem>(100.f, 100.f, ItemSlot(sword, 1), 0.f, 0.f);
    EXPECT_FALSE(item->attract(100, 100, 8, 200)) << "at the point itself nothing happens";
    EXPECT_EQ(item->vx, 0.f);
    EXPECT_FALSE(item->attract(400, 100, 8, 200)) << "out of range";
    EXPECT_EQ(item->vx, 0.f);
    EXPECT_FALSE(item->attract(140, 100, 8, 200));
    EXPECT_NEAR(item->vx, 0.9f * 8.f / 160.f * 40.f, 1e-5f);
    EXPECT_TRUE(item->attract(130, 100, 8, 200));

    auto* soul = amb::instanceCreate<Soul>(100.f, 100.f, 1, 0.f, 0.f);
    int frames = 0;
    // Counts the frames a soul 10 pixels away must step before attract first returns true.
    while (!soul->attract(110, 100, 8, 200)) {
        soul->step(1);
        ++frames;
    }
    EXPECT_EQ(frames, 15) << "an orb cannot be pulled in for its first frames";
}

// spawnSouls splits the amount into orbs. 1 and 2 give one orb, 3 gives three orbs of 1, and 50
// gives fifty orbs of 1. 120 is shared by fifty orbs: 20 of 3 and 30 of 2, which sums to 120.
TEST_F(LootTest, SoulBurstsSplitTheAmountIntoARingOfOrbs)
{
    struct Case {
        int amount;
        std::vector<int> worths;
    } cases[] = {
        {0, {}},
        {1, {1}},
        {2, {2}},
        {3, {1, 1, 1}},
        {50, std::vector<int>(50, 1)},
        {120,
            [] {
                std::vector<int> w(50, 2);
                std::fill(w.begin(), w.begin() + 20, 3);
                return w;
            }()},
    };
    for (const Case& c : cases) {
        context->clear();
        spawnSouls(10, 20, c.amount);
        const std::vector<Soul*> orbs = all<Soul>(ObjectType::Soul);
        std::vector<int> worths;
        for (const Soul* s : orbs)
            worths.push_back(s->amount);
        EXPECT_EQ(worths, c.worths) << c.amount;
        // Rings of one or two orbs are not checked for direction. With three or more, orb i leaves
        // x 10 at speed 4 and angle 360/n * i.
        if (orbs.size() < 3)
            continue;
        const float spacing = 360.f / static_cast<float>(orbs.size());
        for (std::size_t i = 0; i < orbs.size(); ++i) {
            EXPECT_FLOAT_EQ(orbs[i]->vx, amb::lendirx(4, spacing * static_cast<float>(i))) << c.amount << " " << i;
            EXPECT_FLOAT_EQ(orbs[i]->vy, amb::lendiry(4, spacing * static_cast<float>(i))) << c.amount << " " << i;
            EXPECT_EQ(orbs[i]->position.x, 10.f);
        }
    }
}

// The colour depends on the amount: 1 gives white, 11 pale lime, 21 pale blue, and both 61 and 500
// give pale red. 6 lies between white and lime, so its red channel is 191, about halfway from 255
// to 127.
TEST_F(LootTest, SoulColoursGoFromWhiteToPaleRedWithTheAmount)
{
    struct Case {
        int amount;
        amb::Color color;
    } cases[] = {
        {1, {255, 255, 255, 255}},
        {11, {127, 255, 127, 255}},
        {21, {127, 127, 255, 255}},
        {61, {255, 127, 127, 255}},
        {500, {255, 127, 127, 255}},
    };
    for (const Case& c : cases) {
        const amb::Color got = Soul::colorFor(c.amount);
        EXPECT_EQ(got.r, c.color.r) << c.amount;
        EXPECT_EQ(got.g, c.color.g) << c.amount;
        EXPECT_EQ(got.b, c.color.b) << c.amount;
    }
    const amb::Color six = Soul::colorFor(6);
    EXPECT_EQ(six.r, 191) << "halfway from white toward pale lime";
    EXPECT_EQ(amb::instanceCreate<Soul>(0.f, 0.f, 5)->lightColor(), 0x808080u);
}

// With the third and fourth values equal, the count is that value. With 1 and 3, only 1 and 2
// appear in 200 rolls.
TEST_F(LootTest, DropEntriesRollTheirChanceAndACountBelowTheirMaximum)
{
    dropLootEntry(0, 0, {1.0f, stone, 2, 2}, 0, 0);
    auto items = all<DroppedItem>(ObjectType::DroppedItem);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->item().count(), 2);
    EXPECT_EQ(items[0]->item().id(), stone);

    context->clear();
    for (int i = 0; i < 200; ++i)
        dropLootEntry(0, 0, {1.0f, stone, 1, 3}, 0, 0);
    std::map<int, int> counts;
    for (DroppedItem* d : all<DroppedItem>(ObjectType::DroppedItem))
        ++counts[d->item().count()];
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_GT(counts[1], 0);
    EXPECT_GT(counts[2], 0);
    EXPECT_EQ(counts.count(3), 0u) << "the maximum itself is never reached";

    // A zero chance still drops now and then: 1000 rolls must give between 2 and 30 items.
    context->clear();
    for (int i = 0; i < 1000; ++i)
        dropLootEntry(0, 0, {0.0f, stone, 1, 1}, 0, 0);
    const std::size_t rare = all<DroppedItem>(ObjectType::DroppedItem).size();
    EXPECT_GE(rare, 2u);
    EXPECT_LE(rare, 30u);

    context->clear();
    // One pre-spawned stone plus a two-entry list ends with two items, not three, and the sword is
    // the later instance.
    spawnDroppedItem(0, 0, stone, 0, 0, 0);
    dropLoot(0, 0, {{1.0f, stone, 1, 1}, {1.0f, sword, 1, 1}});
    items = all<DroppedItem>(ObjectType::DroppedItem);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1]->item().id(), sword);
}
