// World objects in the running game: decorations made on the loading thread (before the
// decoration grid exists) are found and drawn once the player is prepared, a chest filled there
// costs nothing, and plants grow with the game's hours.
#include "gameHarness.h"

#include "assets_api/assetRegistry.h"
#include "assets_api/decorationDefinition.h"
#include "common/gameHost.h"
#include "game/game.h"
#include "common/objectType.h"
#include "common/playerSkills.h"
#include "living/chest.h"
#include "living/worldEditing.h"
#include "scene/instanceContext.h"
#include "terra/world.h"

#include <gtest/gtest.h>

namespace {

constexpr int surfaceRow = 40;
constexpr int flowerColumn = 122;
constexpr int chestColumn = 132;

hvtest::HarnessSetup gardenWorld()
{
    hvtest::HarnessSetup setup;
    setup.makeWorld = [](terra::World& world, terra::RegionGrid& grid) {
        hvtest::smallWorld(2, 1, surfaceRow)(world, grid);
        // Standing on the surface with their bottom row on the row above it.
        const auto stand = [&](const char* name, int column) {
            const unsigned index = assetIdFromName(name).index;
            const auto [dx, dy] = decorationAnchorOffset(index, false);
            return placeDecoration(world, static_cast<float>((column + dx) * 16),
                static_cast<float>((surfaceRow - 1 + dy) * 16), index, false, false);
        };
        // Left of the player's spawn column, in the view that follows it.
        stand("hv_plant_flower", flowerColumn);
        if (Decoration* chest = stand("hv_deco_chest_wood", chestColumn))
            chest->use(2);
    };
    return setup;
}

Decoration* at(hvtest::GameHarness& h, int column)
{
    return decorationAt(h.app().game().world(), column * 16.f + 8, (surfaceRow - 1) * 16.f + 8);
}

// Pixels that differ inside the window's box.
int changed(const std::vector<hvtest::Pixel>& a, const std::vector<hvtest::Pixel>& b, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            n += a[static_cast<std::size_t>(y * 960 + x)] == b[static_cast<std::size_t>(y * 960 + x)] ? 0 : 1;
    return n;
}

} // namespace

using hvtest::GameHarness;

// Living objects ask the running game for the rain and the loaded world.
TEST(WorldObjects, TheRunningGameIsTheHostLivingObjectsAsk)
{
    {
        GameHarness h(gardenWorld());
        ASSERT_TRUE(h.closeWelcome());
        ASSERT_EQ(GameHost::current(), &h.app().game());
        EXPECT_TRUE(GameHost::current()->worldLoaded());
        EXPECT_EQ(GameHost::current()->rainyDay(), h.app().game().time().isRainyDay());
    }
    EXPECT_EQ(GameHost::current(), nullptr) << "cleared with the game";
}

TEST(WorldObjects, DecorationsFromTheLoadingThreadAreFoundDrawnAndGrowHourly)
{
    playerSouls = 0;
    GameHarness h(gardenWorld());
    ASSERT_TRUE(h.closeWelcome());
    Decoration* flower = at(h, flowerColumn);
    ASSERT_NE(flower, nullptr) << "in the decoration grid once the player is prepared";
    auto* chest = dynamic_cast<Chest*>(at(h, chestColumn));
    ASSERT_NE(chest, nullptr);
    EXPECT_FALSE(chest->opened());
    EXPECT_FALSE(chest->inventory().isEmpty()) << "filled from its loot list";
    EXPECT_EQ(h.app().game().world().tileAt(chestColumn, surfaceRow - 1).frontId, 3);
    EXPECT_EQ(playerSouls, 0);

    // About eighteen frames an hour: the flower grows a stage or so every few hours.
    h.app().game().time().setSpeed(200.f);
    const float before = flower->frame();
    ASSERT_TRUE(h.frames(120));
    EXPECT_GT(flower->frame(), before);
    EXPECT_LE(flower->frame(), 4.f);
    h.app().game().time().setSpeed(1.f);

    // The flower is drawn: taking it away changes the picture where it stood, and only there.
    ASSERT_TRUE(h.frame());
    const auto still = h.readWorld();
    ASSERT_TRUE(h.frame());
    const auto same = h.readWorld();
    ASSERT_EQ(changed(still, same, 0, 0, 960, 540), 0) << "nothing moves in this world";
    ASSERT_TRUE(removeDecorationAt(h.app().game().world(), flowerColumn * 16.f, (surfaceRow - 1) * 16.f));
    ASSERT_TRUE(h.frame());
    const auto without = h.readWorld();
    EXPECT_GT(changed(still, without, 0, 0, 960, 540), 0);
    EXPECT_EQ(changed(still, without, 400, 0, 960, 540), 0) << "far from the flower";
}
