// What the HUD panels read of their objects: the player's numbers (truncated, ratios capped), and
// the target panel that follows only a live object that is still the one it was given.
#include "gui/hudPanels.h"

#include "../living/livingFixture.h"

namespace {

using HudPanels = LivingTest;

TEST_F(HudPanels, PlayerNumbersAreTruncatedAndItsRatiosCapped)
{
    const PlayerHudValues none = playerHudValues(nullptr);
    EXPECT_EQ(none.life, 0);
    EXPECT_EQ(none.maxStamina, 0);
    EXPECT_EQ(none.lifeRatio, 0.f);

    Dummy* player = spawn(0, 0);
    player->maxLifeBase = 120;
    player->life = 37.9f;
    player->stamina = 12.5f;
    PlayerHudValues v = playerHudValues(player);
    EXPECT_EQ(v.life, 37);
    EXPECT_EQ(v.maxLife, 120);
    EXPECT_EQ(v.stamina, 12);
    EXPECT_EQ(v.maxStamina, 50);
    EXPECT_FLOAT_EQ(v.lifeRatio, 37.9f / 120.f);
    player->life = 150;
    player->stamina = 80;
    v = playerHudValues(player);
    EXPECT_EQ(v.lifeRatio, 1.f);
    EXPECT_EQ(v.staminaRatio, 1.f);
    EXPECT_EQ(v.life, 150);
}

TEST_F(HudPanels, TheTargetPanelFollowsOnlyALiveObjectItWasGiven)
{
    Dummy* a = spawn(0, 0);
    Dummy* b = spawn(50, 0);
    int targetId = static_cast<int>(a->id());
    MonsterPanel panel(*context, &targetId);
    EXPECT_EQ(panel.shown(), nullptr) << "no target given yet";
    panel.setTarget(a);
    EXPECT_EQ(panel.shown(), a);
    EXPECT_EQ(livingObjectById(*context, static_cast<int>(b->id())), b);

    // The selector moved on to b but the panel still holds a: nothing is shown this frame.
    targetId = static_cast<int>(b->id());
    EXPECT_EQ(panel.shown(), nullptr);
    targetId = static_cast<int>(a->id());

    // a died and left the context; the pointer was not cleared.
    a->instanceDestroy();
    EXPECT_EQ(livingObjectById(*context, targetId), nullptr);
    EXPECT_EQ(panel.shown(), nullptr);
    targetId = -1;
    EXPECT_EQ(livingObjectById(*context, targetId), nullptr);
}

} // namespace
