// Trees and effects in the running game: a tree placed on the small world is drawn, chopped by
// direct calls it falls and leaves its wood on the ground; debris and fire are stepped and drawn
// by the game; at shut-down trees go without leaving anything.
#include "gameHarness.h"

#include "assets_api/assetRegistry.h"
#include "game/game.h"
#include "common/objectType.h"
#include "living/droppedItem.h"
#include "living/effects/fireEffects.h"
#include "living/effects/simpleParticles.h"
#include "living/effects/sonicWave.h"
#include "living/tree.h"
#include "scene/instanceContext.h"
#include "scene/instanceCreate.h"
#include "sprite/draw.h"
#include "terra/world.h"
#include "window/view.h"
#include "window/window.h"

#include <gtest/gtest.h>

#include <vector>

using hvtest::GameHarness;

namespace {

constexpr int surfaceRow = 40;

hvtest::HarnessSetup small()
{
    hvtest::HarnessSetup setup;
    setup.makeWorld = hvtest::smallWorld(2, 1, surfaceRow);
    return setup;
}

// The world's draw passes with the view centred on a world point, read back from the window.
std::vector<hvtest::Pixel> drawAround(GameHarness& h, float x, float y)
{
    amb::View& view = h.app().view();
    view.setView(x - view.width() / 2, y - view.height() / 2, view.width(), view.height());
    return h.drawPasses();
}

// Pixels that differ inside a box given relative to the window's centre.
int changed(GameHarness& h, const std::vector<hvtest::Pixel>& a, const std::vector<hvtest::Pixel>& b, int left, int top,
    int right, int bottom)
{
    const int w = h.app().window().width(), cx = w / 2, cy = h.app().window().height() / 2;
    int count = 0;
    for (int y = cy + top; y < cy + bottom; ++y)
        for (int x = cx + left; x < cx + right; ++x)
            count += a[static_cast<std::size_t>(y) * w + x] != b[static_cast<std::size_t>(y) * w + x];
    return count;
}

std::vector<DroppedItem*> drops(amb::InstanceContext& context)
{
    std::vector<DroppedItem*> found;
    for (amb::ObjectBase* o : context.instances(ObjectType::DroppedItem))
        found.push_back(dynamic_cast<DroppedItem*>(o));
    return found;
}

} // namespace

TEST(WorldEffects, ATreeIsDrawnAndChoppedDownItLeavesItsWoodOnTheGround)
{
    GameHarness h(small());
    ASSERT_TRUE(h.closeWelcome());
    amb::InstanceContext& context = *amb::InstanceContext::getGlobal();
    terra::World& world = h.app().game().world();
    const int column = world.columns() / 2;
    const float x = column * 16.f, y = (surfaceRow - 1) * 16.f;

    const std::vector<hvtest::Pixel> bare = drawAround(h, x, y);
    TreePlain* tree = amb::instanceCreate<TreePlain>(x, y, 5, 5, 0);
    EXPECT_EQ(world.tileAt(column, surfaceRow - 1).frontId, 3);
    const std::vector<hvtest::Pixel> withTree = drawAround(h, x, y);
    // Root, five trunk segments and the crown rise above the root tile.
    EXPECT_GT(changed(h, bare, withTree, -24, -112, 40, 16), 400);
    EXPECT_EQ(changed(h, bare, withTree, 100, -112, 200, 16), 0) << "nothing drawn beside it";

    const unsigned id = tree->id();
    tree->hit(3);
    tree->hit(3);
    int frames = 0;
    while (context.instanceExists(id) && frames < 600) {
        ASSERT_TRUE(h.frame());
        ++frames;
    }
    ASSERT_FALSE(context.instanceExists(id)) << "the felled tree crashed";
    EXPECT_EQ(world.tileAt(column, surfaceRow - 1).frontId, 0);
    ASSERT_TRUE(h.frames(120));
    const std::vector<DroppedItem*> wood = drops(context);
    ASSERT_EQ(wood.size(), 6u);
    for (DroppedItem* item : wood) {
        EXPECT_EQ(item->item().id(), assetIdFromName("hv_drop_wood"));
        // Resting on the surface, to the right of where the tree stood.
        EXPECT_NEAR(item->boundingBox().y2, surfaceRow * 16.f, 1.f);
        EXPECT_GT(item->position.x, x);
    }
}

TEST(WorldEffects, DebrisFireAndSonicWavesAreSteppedAndDrawnByTheGame)
{
    GameHarness h(small());
    ASSERT_TRUE(h.closeWelcome());
    const float x = 128 * 16.f, y = (surfaceRow - 10) * 16.f;
    const std::vector<hvtest::Pixel> before = drawAround(h, x, y);
    spawnParticleBurst(static_cast<int>(x) - 100, static_cast<int>(y), 0x0000FF, 30);
    for (int i = 0; i < 20; ++i)
        FireEffects::instance().emit(x + 100, y, 2);
    const unsigned wave = amb::instanceCreate<SonicWave>(x, y + 200)->id();
    ASSERT_TRUE(h.frames(4));
    const std::vector<hvtest::Pixel> after = drawAround(h, x, y);
    EXPECT_GT(changed(h, before, after, -108, -8, -92, 8), 20) << "debris";
    EXPECT_GT(changed(h, before, after, 80, -20, 120, 20), 20) << "fire";
    // Underground, where the white ring shows: about 20 pixels' radius by now, empty inside.
    EXPECT_GT(changed(h, before, after, -30, 170, 30, 230), 60) << "the wave's ring";
    EXPECT_EQ(changed(h, before, after, -8, 192, 8, 208), 0) << "nothing inside it";

    EXPECT_EQ(SimpleParticles::instance().aliveCount(), 30);
    ASSERT_TRUE(h.frames(101));
    EXPECT_EQ(SimpleParticles::instance().aliveCount(), 0) << "debris lives 100 frames";
    for (const amb::Particle& p : FireEffects::instance().system().particles().particles())
        EXPECT_FALSE(p.alive());
    EXPECT_FALSE(amb::InstanceContext::getGlobal()->instanceExists(wave)) << "a wave lasts 100 frames";
}

TEST(WorldEffects, ShutDownDeletesTreesWithoutLeavingAnything)
{
    GameHarness h(small());
    ASSERT_TRUE(h.closeWelcome());
    terra::World& world = h.app().game().world();
    amb::instanceCreate<TreePlain>(40 * 16.f, (surfaceRow - 1) * 16.f, 6, 6, 0);
    TreePlain* falling = amb::instanceCreate<TreePlain>(80 * 16.f, (surfaceRow - 1) * 16.f, 4, 4, 0);
    falling->hit(4);
    ASSERT_TRUE(h.frames(20));
    ASSERT_EQ(world.tileAt(40, surfaceRow - 1).frontId, 3);
    const unsigned nextId = amb::ObjectBase::m_last_id;
    h.app().shutDown();
    EXPECT_EQ(amb::ObjectBase::m_last_id, nextId) << "no wood, no other object made while deleting";
}
