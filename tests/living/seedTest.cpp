// Thrown seeds: the arc they fly, the plant they leave on their soil, and the way they pass
// through any other block and vanish.
#include "worldObjectsFixture.h"

#include "assets_api/dropDefinition.h"
#include "living/seedHarvest.h"

#include <gtest/gtest.h>

namespace {

struct Seeds : WorldObjects {
    void SetUp() override
    {
        WorldObjects::SetUp();
        const unsigned sprout = define("D", 1, 2, [](DecorationDefinition& d) {
            d.grow = true;
            d.frames = 3;
            d.soil = AssetId(AssetCategory::Block, 6);
        });
        plant = sprout;
        const AssetId seed = itemtest::drop("seed");
        StaticContainer<DropDefinition>::_elements[seed.index].seed = AssetId(AssetCategory::Decoration, sprout);
        seedDrop = seed.index;
        stone = itemtest::block("stone").index;
    }

    // Steps the seed until it is gone; the steps taken.
    int fly(SeedHarvest* seed)
    {
        const unsigned id = seed->id();
        int steps = 0;
        while (context->instanceExists(id) && steps < 1000) {
            seed->step(1);
            ++steps;
        }
        return steps;
    }

    unsigned plant = 0;
    unsigned seedDrop = 0;
    unsigned stone = 0;
};

} // namespace

TEST_F(Seeds, ASeedFallingOnItsSoilPlantsItsPlant)
{
    floor(30, 0, 127, 6);
    amb::srand(4);
    const float r1 = static_cast<float>(amb::rand()), r2 = static_cast<float>(amb::rand());
    amb::srand(4);
    auto* seed = amb::instanceCreate<SeedHarvest>(100.f, 400.f, seedDrop, true);
    EXPECT_FLOAT_EQ(seed->vx, -(0.7f + 1.3f * r1 / 32767.f)) << "thrown to the left";
    EXPECT_FLOAT_EQ(seed->vy, -(1.2f + r2 / 32767.f));
    fly(seed);
    ASSERT_EQ(decorations(), 1);
    const auto* grown = dynamic_cast<const Decoration*>(context->instances(ObjectType::Decoration)[0]);
    EXPECT_EQ(grown->definition(), plant);
    EXPECT_EQ(grown->row() + 2, 30) << "standing on the soil";
    EXPECT_LT(grown->position.x, 100.f);
}

TEST_F(Seeds, ASeedPassesThroughOtherBlocksAndVanishes)
{
    floor(30, 0, 127, static_cast<int>(stone));
    auto* seed = amb::instanceCreate<SeedHarvest>(100.f, 400.f, seedDrop, false);
    EXPECT_EQ(fly(seed), 101) << "gone once its age passes 100";
    EXPECT_EQ(decorations(), 0);

    // A drop that is no seed never plants anything.
    floor(30);
    auto* pebble = amb::instanceCreate<SeedHarvest>(100.f, 400.f, dirtItem.index, false);
    EXPECT_EQ(fly(pebble), 101);
    EXPECT_EQ(decorations(), 0);
}
