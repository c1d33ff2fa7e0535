// Projectiles in the running game: a dart trap on a wall shoots at a living object of the player's
// team that stands in its line, the dart is drawn in flight and hurts it once.
#include "gameHarness.h"
#include "standingFoe.h"

#include "assets_api/assetRegistry.h"
#include "assets_api/decorationDefinition.h"
#include "game/game.h"
#include "common/objectType.h"
#include "living/aliveObject.h"
#include "living/bullet.h"
#include "living/trap.h"
#include "living/worldEditing.h"
#include "scene/instanceContext.h"
#include "scene/instanceCreate.h"
#include "terra/slopeShape.h"
#include "terra/world.h"
#include "window/view.h"
#include "window/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using hvtest::GameHarness;

namespace {

constexpr int surfaceRow = 40; // smallWorld's

using Target = hvtest::StandingFoe;

std::vector<Bullet*> bullets()
{
    std::vector<Bullet*> out;
    for (amb::ObjectBase* o : amb::InstanceContext::getGlobal()->instances(ObjectType::Bullet))
        out.push_back(dynamic_cast<Bullet*>(o));
    return out;
}

} // namespace

TEST(Projectiles, AWallDartTrapShootsADartThatIsDrawnAndHurtsWhatStandsInItsLine)
{
    hvtest::HarnessSetup setup;
    setup.makeWorld = hvtest::smallWorld();
    GameHarness h(setup);
    ASSERT_TRUE(h.closeWelcome());
    ASSERT_TRUE(h.frame());
    Game& game = h.app().game();
    terra::World& world = game.world();
    const amb::View& view = h.app().view();

    // A pillar of the ground's block in view, the trap hung on its right side well above the ground.
    const int pillar = static_cast<int>(view.x() / 16) + 10, trapRow = surfaceRow - 6;
    ASSERT_GT(view.y() + view.height(), surfaceRow * 16.f);
    ASSERT_LT(view.y(), trapRow * 16.f - 64);
    const std::uint16_t ground = world.tileAt(pillar, surfaceRow).frontId;
    ASSERT_GT(ground, 5);
    for (int r = trapRow - 4; r < surfaceRow; ++r) {
        world.tileAt(pillar, r).frontId = ground;
        world.tileAt(pillar, r).frontShape = terra::fullSquareShape;
    }
    const unsigned dart = assetIdFromName("hv_deco_dart_trap").index;
    auto* trap = dynamic_cast<Trap*>(placeDecoration(world, (pillar + 1) * 16.f, trapRow * 16.f, dart, false, false));
    ASSERT_NE(trap, nullptr);
    const float lineY = trap->position.y + 8.f * static_cast<float>(trap->def().height);
    auto* target = amb::instanceCreate<Target>((pillar + 12) * 16.f, lineY - 20);
    target->life = 100;

    const std::vector<hvtest::Pixel> before = h.readWindow();
    int waited = 0;
    while (bullets().empty() && waited < 30) {
        ASSERT_TRUE(h.frame());
        ++waited;
    }
    ASSERT_EQ(bullets().size(), 1u) << "the first dart half way through the trap's animation";
    Bullet* shot = bullets()[0];
    EXPECT_FLOAT_EQ(shot->direction(), 0.f) << "away from the wall";
    const unsigned shotId = shot->id();

    // Well clear of the trap's own animation.
    ASSERT_TRUE(h.frames(12));
    ASSERT_TRUE(amb::InstanceContext::getGlobal()->instanceExists(shotId));
    EXPECT_GT(shot->position.x, trap->position.x + 40);
    EXPECT_GT(hvtest::changedAround(h, before, h.readWindow(), shot->position.x, shot->position.y, 8), 4)
        << "drawn in flight";

    for (int i = 0; i < 60 && amb::InstanceContext::getGlobal()->instanceExists(shotId); ++i)
        ASSERT_TRUE(h.frame());
    EXPECT_FALSE(amb::InstanceContext::getGlobal()->instanceExists(shotId));
    EXPECT_EQ(target->hurts, 1);
    EXPECT_LT(target->life, 100.f);
    EXPECT_GT(target->life, 80.f) << "one dart";
}
