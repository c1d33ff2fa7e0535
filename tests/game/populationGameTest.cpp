// A new world as the player finds it: trees around the spawn column, and the plains' regrowth
// timers advancing every frame.
#include "gameHarness.h"

#include "assets_api/biomeDefinition.h"
#include "assets_api/staticContainer.h"
#include "game/game.h"
#include "common/objectType.h"
#include "living/tree.h"
#include "scene/instanceContext.h"
#include "terra/generation/worldPopulator.h"
#include "terra/world.h"
#include "window/view.h"

#include <gtest/gtest.h>

#include <vector>

using hvtest::GameHarness;

TEST(WorldPopulation, TheGeneratedWorldHasTreesAroundTheSpawnColumn)
{
    GameHarness h;
    ASSERT_TRUE(h.closeWelcome());
    ASSERT_TRUE(h.frames(5));
    const terra::World& world = h.app().game().world();
    const int spawnColumn = static_cast<int>(0.55 * world.columns());
    // A view's width either side of the column where the player wakes up.
    const int reach = static_cast<int>(h.app().view().width() / 16);
    int near = 0;
    for (amb::ObjectBase* o : amb::InstanceContext::getGlobal()->instances(ObjectType::TreePlain)) {
        const auto* tree = dynamic_cast<TreePlain*>(o);
        ASSERT_NE(tree, nullptr);
        if (tree->rootColumn() < spawnColumn - reach || tree->rootColumn() > spawnColumn + reach)
            continue;
        ++near;
        // Standing: its root tile reserved on a solid block.
        EXPECT_EQ(world.tileAt(tree->rootColumn(), tree->rootRow()).frontId, 3);
        EXPECT_GT(world.tileAt(tree->rootColumn(), tree->rootRow() + 1).frontId, 4);
    }
    EXPECT_GE(near, 2 * reach / 14);
}

TEST(WorldPopulation, ThePlainsRegrowthTimersRunEveryFrame)
{
    GameHarness h;
    ASSERT_TRUE(h.closeWelcome());
    int plains = 0;
    for (const BiomeDefinition& b : StaticContainer<BiomeDefinition>::_elements)
        plains += b.kind == 1;
    ASSERT_GT(plains, 0);
    WorldPopulator::resetTimers();
    ASSERT_TRUE(h.frames(30));
    EXPECT_EQ(WorldPopulator::groundTimer(), 30.f * plains);
    EXPECT_EQ(WorldPopulator::objectTimer(), 30.f * plains);
}
