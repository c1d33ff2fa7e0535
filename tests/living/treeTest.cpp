// Trees on a small world: growth and variants from the random stream, the shake, the fall and
// where it crashes, the wood it leaves, the fall and crash sounds, and the root tile.
#include "common/gameSoundBank.h"
#include "core/random.h"
#include "common/objectType.h"
#include "living/droppedItem.h"
#include "living/tree.h"
#include "scene/instanceCreate.h"

#include "../terra/terraFixtures.h"
#include "itemFixture.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The tree's root marker sits in this column, on the row just above the ground row.
constexpr int rootColumn = 20;
constexpr int groundRow = 60;
constexpr float treeX = rootColumn * 16;
// treeY is the top of row 59, the tile above the ground, in pixels.
constexpr float treeY = (groundRow - 1) * 16;

struct TreeTest : WorldTest {
    void SetUp() override
    {
        WorldTest::SetUp();
        // Definitions are reset before the two drops are defined, so other comes first and wood
        // second; the wood AssetId is kept to compare with what a tree leaves.
        itemtest::resetDefinitions();
        itemtest::drop("hv_drop_other");
        wood = itemtest::drop("hv_drop_wood");
        // One chunk, so ground fills its width of 128 columns.
        world->resize(1, 1);
        // Sounds are read back from the source each entry played on last.
        GameSoundBank::release();
    }
    void TearDown() override
    {
        context->purge();
        WorldTest::TearDown();
    }

    void ground()
    {
        // put with no block given lays the block the tests later read as front id 6.
        for (int c = 0; c < 128; ++c)
            put(c, groundRow);
    }
    TreePlain* plant(int length, int rootOffset = 0)
    {
        // Minimum and maximum length are both length, so no length draw is taken; rootOffset moves
        // the root marker that many rows up.
        return amb::instanceCreate<TreePlain>(treeX, treeY, length, length, rootOffset);
    }
    bool exists(unsigned id) const { return context->instanceExists(id); }
    std::vector<DroppedItem*> drops() const
    {
        std::vector<DroppedItem*> found;
        for (amb::ObjectBase* o : context->instances(ObjectType::DroppedItem))
            found.push_back(dynamic_cast<DroppedItem*>(o));
        return found;
    }
    // Steps until the tree is gone (at most limit steps); the lean it had at its last step.
    float stepUntilCrash(TreePlain* tree, int limit, int* steps = nullptr)
    {
        const unsigned id = tree->id();
        float lean = 0;
        int n = 0;
        while (exists(id) && n < limit) {
            // The lean is read before each step, so the value returned is the lean at the start of
            // the step in which the tree went away; limit stops a tree that never crashes.
            lean = tree->lean();
            context->step(1, true);
            ++n;
        }
        if (steps)
            *steps = n;
        return lean;
    }
    // The listener-space position of the source the bank entry played on last.
    static std::vector<float> soundPosition(GameSoundBank::Entry entry)
    {
        const unsigned source = GameSoundBank::instance()[entry].source();
        // Source 0 means the entry has not played, and the empty vector marks that.
        if (source == 0)
            return {};
        std::vector<float> p(3);
        // The tests expect the tree's x and y in the x and z slots, with 0 in y.
        alGetSource3f(source, AL_POSITION, &p[0], &p[1], &p[2]);
        return p;
    }

    AssetId wood;
};

TEST_F(TreeTest, LengthAndVariantsComeFromTheStreamInOrder)
{
    const struct {
        const char* name;
        int min, max, rootOffset;
    } cases[] = {
        {"a range draws the length first", 5, 9, 0},
        {"equal bounds draw no length", 7, 7, 0},
        {"bounds the wrong way round still end in a length", 9, 5, 2},
        {"no trunk", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        amb::srand(4242);
        int length = c.min;
        // The length draw happens only when the bounds differ. For min 9 and max 5, rand() % -4
        // keeps the sign of the non-negative draw, so it is 0 to 3 and the length 9 to 12.
        if (c.min != c.max)
            length += amb::rand() % (c.max - c.min);
        std::vector<std::uint8_t> variants;
        // One draw per trunk tile plus two, each masked to its low eight bits.
        for (int i = 0; i < length + 2; ++i)
            variants.push_back(static_cast<std::uint8_t>(amb::rand() & 0xFF));
        const int next = amb::rand();

        amb::srand(4242);
        TreePlain* tree = amb::instanceCreate<TreePlain>(treeX, treeY, c.min, c.max, c.rootOffset);
        EXPECT_EQ(amb::rand(), next) << "no draw skipped or added";
        EXPECT_EQ(tree->trunkLength(), length);
        EXPECT_EQ(tree->hitPoints(), length);
        EXPECT_EQ(tree->variants(), variants);
        const amb::Rect box = tree->boundingBox();
        // The box spans the trunk and one tile above it, down to the bottom of the root tile: for
        // length 5, from treeY - 96 to treeY + 16.
        EXPECT_FLOAT_EQ(box.y1, treeY - 16.f * static_cast<float>(length + 1));
        EXPECT_FLOAT_EQ(box.y2, treeY + 16.f);
        // The root marker is front id 3, and destroying the tree sets it back to 0.
        EXPECT_EQ(world->tileAt(rootColumn, groundRow - 1 - c.rootOffset).frontId, 3);
        tree->instanceDestroy();
        EXPECT_EQ(world->tileAt(rootColumn, groundRow - 1 - c.rootOffset).frontId, 0);
        context->purge();
    }
}

TEST_F(TreeTest, LengthsFromBadDataStayBounded)
{
    EXPECT_EQ(plant(-40)->trunkLength(), 0);
    // A negative length is clamped to 0, and a huge one to TreePlain::maxTrunkLength.
    EXPECT_EQ(plant(1 << 30)->trunkLength(), TreePlain::maxTrunkLength);
}

TEST_F(TreeTest, HitsShakeThenFellAndAFallenTreeIgnoresThem)
{
    ground();
    TreePlain* tree = plant(5);
    tree->hit(2);
    EXPECT_EQ(tree->hitPoints(), 3);
    // A hit that leaves points starts a sway at phase 0.1.
    EXPECT_FLOAT_EQ(tree->phase(), 0.1f);
    // One sway of a full turn at 0.3 per step, then still again.
    context->step(1, true);
    EXPECT_FLOAT_EQ(tree->phase(), 0.4f);
    for (int i = 0; i < 21; ++i)
        context->step(1, true);
    // 0.1 + 0.3 x 21 = 6.4 is the first value past a full turn of about 6.283, so after 22 steps
    // the sway is over and phase and lean are 0.
    EXPECT_EQ(tree->phase(), 0.f);
    EXPECT_EQ(tree->lean(), 0.f);

    tree->hit(2);
    EXPECT_EQ(tree->hitPoints(), 1);
    EXPECT_TRUE(soundPosition(GameSoundBank::TreeFall).empty()) << "a shake plays no fall";
    tree->hit(2);
    EXPECT_EQ(tree->hitPoints(), 0);
    EXPECT_EQ(tree->phase(), 0.f);
    // The last hit resets the phase and plays the fall sound at the tree's position.
    EXPECT_EQ(soundPosition(GameSoundBank::TreeFall), (std::vector<float>{treeX, 0.f, treeY}));

    context->step(1, true); // starts the fall clock only
    EXPECT_EQ(tree->lean(), 0.f);
    EXPECT_FLOAT_EQ(tree->phase(), 0.015f);
    context->step(1, true);
    const float lean = tree->lean(), phase = tree->phase();
    EXPECT_LT(lean, 0.f);
    tree->hit(2);
    EXPECT_EQ(tree->hitPoints(), 0);
    // Hits after felling change neither the points nor the fall.
    EXPECT_EQ(tree->lean(), lean);
    EXPECT_EQ(tree->phase(), phase);
}

TEST_F(TreeTest, ACrashedTreeLeavesOneWoodPerSegmentAlongItsTrunk)
{
    ground();
    TreePlain* tree = plant(5);
    for (int i = 0; i < 3; ++i)
        tree->hit(2);
    const float lean = stepUntilCrash(tree, 1000);
    EXPECT_LE(lean, -88.f) << "on open ground it comes down flat";
    EXPECT_EQ(soundPosition(GameSoundBank::TreeCrash), (std::vector<float>{treeX, 0.f, treeY}));
    EXPECT_EQ(world->tileAt(rootColumn, groundRow - 1).frontId, 0);
    const std::vector<DroppedItem*> items = drops();
    // Six drops for a trunk of five: one per segment plus one.
    ASSERT_EQ(items.size(), 6u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->item().id(), wood);
        EXPECT_EQ(items[i]->item().count(), 1);
        // Laid out 16 apart to the right of the root.
        EXPECT_NEAR(items[i]->position.x, treeX + 27.f + 16.f * static_cast<float>(i), 8.f) << i;
    }
}

TEST_F(TreeTest, WhereAFallingTreeCrashes)
{
    // Ground, then a wall three columns to the right of the root.
    ground();
    // A column of blocks from the top of the world down to the ground, three tiles right of the
    // root, stands in the trunk's way.
    for (int r = 0; r < groundRow; ++r)
        put(rootColumn + 3, r);
    TreePlain* walled = plant(5);
    // Five points in one hit fell the tree at once.
    walled->hit(5);
    int steps = 0;
    const float lean = stepUntilCrash(walled, 1000, &steps);
    EXPECT_GT(lean, -45.f) << "stopped by the wall";
    EXPECT_LT(lean, 0.f);
    EXPECT_LT(steps, 1000);
}

TEST_F(TreeTest, ATreeInTheAirLiesFlatForOneTurnThenCrashes)
{
    // No ground at all: nothing stops the trunk.
    TreePlain* tree = plant(3);
    const unsigned id = tree->id();
    tree->hit(3);
    int steps = 0;
    // With nothing below, the trunk leans on until it lies flat at -90, and it still exists then.
    while (tree->lean() > -90.f && steps < 1000) {
        context->step(1, true);
        ++steps;
    }
    ASSERT_TRUE(exists(id));
    const float phase = tree->phase();
    int lying = 0;
    while (exists(id) && lying < 100) {
        context->step(1, true);
        ++lying;
    }
    EXPECT_FALSE(exists(id));
    // It then lies while its phase completes a full turn at 0.3 a step, about (2π - phase) / 0.3
    // steps, within 1.5.
    EXPECT_NEAR(lying, (6.2831855f - phase) / 0.3f, 1.5f);
    // Four drops for a trunk of three.
    EXPECT_EQ(drops().size(), 4u);
}

TEST_F(TreeTest, DestroyingFreesOnlyTheTreesOwnMarker)
{
    TreePlain* tree = plant(2);
    tree->instanceDestroy();
    EXPECT_EQ(world->tileAt(rootColumn, groundRow - 1).frontId, 0);
    // Destroying a standing tree of length 2 still leaves 3 drops.
    EXPECT_EQ(drops().size(), 3u);

    tree = plant(2);
    // Overwrites the root marker with a block of id 6, which destroying the tree must leave in
    // place.
    put(rootColumn, groundRow - 1); // built over since
    tree->instanceDestroy();
    EXPECT_EQ(world->tileAt(rootColumn, groundRow - 1).frontId, 6);
}

} // namespace
