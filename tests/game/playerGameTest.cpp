// The player in the running game: it appears at the spawn column and stands, the direction keys
// move it and the view with it, G eats from the edible place, a long fall hurts, a dead player
// drops part of its souls (once, whatever killed it), is replaced by a new one and picks up those
// within reach, and Ctrl alone, not Ctrl+S, switches the pickaxe mode.
#include "gameHarness.h"

#include "assets_api/edibleDefinition.h"
#include "assets_api/staticContainer.h"
#include "game/game.h"
#include "common/messageLog.h"
#include "common/objectType.h"
#include "common/playerSkills.h"
#include "living/character.h"
#include "living/soul.h"
#include "scene/instanceContext.h"
#include "window/input.h"
#include "window/view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using hvtest::GameHarness;

constexpr int surfaceRow = 40;
constexpr float standY = surfaceRow * 16 - 48;

hvtest::HarnessSetup small()
{
    hvtest::HarnessSetup setup;
    setup.makeWorld = hvtest::smallWorld(2, 1, surfaceRow);
    return setup;
}

struct PlayerGame : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(h.closeWelcome());
        // Right of the player: it faces right.
        h.movePointer(900, 270);
        ASSERT_TRUE(h.frames(5));
        ASSERT_NE(player(), nullptr);
    }
    Character* player() { return game.player(); }

    GameHarness h{small()};
    Game& game = h.app().game();
    amb::View& view = h.app().view();
};

} // namespace

TEST_F(PlayerGame, ItAppearsAtTheSpawnColumnOnTheGroundAndStandsStill)
{
    Character& p = *player();
    EXPECT_FLOAT_EQ(p.position.x, static_cast<float>(2 * 2048 * 0.55));
    EXPECT_EQ(p.position.y, standY);
    EXPECT_EQ(p.m_spawnY, standY) << "where it appeared";
    EXPECT_EQ(p.currentStateId(), Character::StateIdle);
    ASSERT_TRUE(h.frames(30));
    const float x = p.position.x, y = p.position.y;
    ASSERT_TRUE(h.frames(30));
    EXPECT_EQ(p.position.x, x);
    EXPECT_EQ(p.position.y, y);
    EXPECT_EQ(player(), &p) << "the same player";
    // The view follows it.
    EXPECT_NEAR(view.x() + view.width() / 2, p.position.x, 64.f);
}

TEST_F(PlayerGame, HoldingDRunsRightAndTheViewFollows)
{
    Character& p = *player();
    const float x = p.position.x, viewX = view.x();
    ASSERT_TRUE(h.hold('D', 40));
    EXPECT_NEAR(p.position.x - x, 3.f * 38, 6.f) << "3 pixels a frame once held";
    EXPECT_EQ(p.position.y, standY);
    EXPECT_GT(view.x(), viewX + 60);
    ASSERT_TRUE(h.frames(3));
    EXPECT_EQ(p.currentStateId(), Character::StateIdle);
    // The arrow keys steer nothing while there is a player.
    const float still = view.x();
    ASSERT_TRUE(h.hold(amb::vk_right, 10));
    ASSERT_TRUE(h.frames(20));
    EXPECT_NEAR(view.x(), still, 1.f);
}

TEST_F(PlayerGame, GEatsOneUnitFromTheEdiblePlaceAndItsBonusRaisesTheMaximum)
{
    std::optional<unsigned> bonus;
    const auto& edibles = StaticContainer<EdibleDefinition>::_elements;
    for (unsigned i = 0; i < edibles.size() && !bonus; ++i)
        if (edibles[i].maxHpBonus > 0 && !edibles[i].teleport && edibles[i].spawn.empty() && !isEdibleEaten(i))
            bonus = i;
    ASSERT_TRUE(bonus) << "the game's edibles include one with a life bonus";
    const int gain = edibles[*bonus].maxHpBonus;
    const int maxBefore = playerMaxHp;
    game.itemsBar().setSlot(11,
        ItemSlot(AssetId(static_cast<std::uint16_t>(AssetCategory::Edible), static_cast<std::uint16_t>(*bonus)), 2));
    ASSERT_TRUE(h.tap('G'));
    EXPECT_EQ(game.itemsBar().slot(11).count(), 1);
    EXPECT_TRUE(isEdibleEaten(*bonus));
    EXPECT_EQ(playerMaxHp, maxBefore + gain);
    EXPECT_EQ(player()->maxLife(), maxBefore + gain);
    ASSERT_TRUE(h.tap('G'));
    EXPECT_TRUE(game.itemsBar().slot(11).isEmpty());
    EXPECT_EQ(playerMaxHp, maxBefore + gain) << "once per game";
}

// An edible with a spawn list brings its monsters out where the player eats it.
TEST_F(PlayerGame, AnEdibleWithASpawnListBringsItsMonstersToThePlayer)
{
    std::optional<unsigned> summoning;
    const auto& edibles = StaticContainer<EdibleDefinition>::_elements;
    for (unsigned i = 0; i < edibles.size() && !summoning; ++i)
        if (!edibles[i].spawn.empty() && !edibles[i].teleport)
            summoning = i;
    ASSERT_TRUE(summoning) << "the game's edibles include one with a spawn list";
    const auto others = [this] {
        std::vector<const AliveObject*> found;
        for (const AliveObject* o : AliveObject::livingObjects())
            if (o != player())
                found.push_back(o);
        return found;
    };
    const std::size_t before = others().size();
    game.itemsBar().setSlot(11,
        ItemSlot(
            AssetId(static_cast<std::uint16_t>(AssetCategory::Edible), static_cast<std::uint16_t>(*summoning)), 1));
    ASSERT_TRUE(h.tap('G'));
    const std::vector<const AliveObject*> after = others();
    ASSERT_EQ(after.size(), before + edibles[*summoning].spawn.size());
    const Character* p = player();
    for (std::size_t i = before; i < after.size(); ++i) {
        EXPECT_NE(after[i]->team(), 1u);
        const amb::Pt2 at = after[i]->boundingBox().center();
        EXPECT_LT(std::abs(at.x - p->position.x), 128.f);
        EXPECT_LT(std::abs(at.y - p->position.y), 128.f);
    }
}

TEST_F(PlayerGame, AFallFromAHeightLowersLife)
{
    Character& p = *player();
    const float life = p.life;
    p.position.y = standY - 540;
    ASSERT_TRUE(h.frames(90));
    EXPECT_EQ(p.position.y, standY);
    EXPECT_LT(p.life, life);
    EXPECT_GT(p.life, 0.f);
    // A short drop does nothing.
    const float hurt = p.life;
    p.position.y = standY - 200;
    ASSERT_TRUE(h.frames(90));
    EXPECT_EQ(p.life, hurt);
}

TEST_F(PlayerGame, ADeadPlayerLosesPartOfItsSoulsIsReplacedAndTakesBackThoseInReach)
{
    playerSouls = 100;
    Character& p = *player();
    const int id = game.playerId();
    p.loseLife(1000);
    EXPECT_EQ(playerSouls, 85);
    int frames = 0;
    while (game.playerId() == id && frames < 200) {
        ASSERT_TRUE(h.frame());
        ++frames;
    }
    ASSERT_NE(game.playerId(), id) << "a new player";
    EXPECT_GE(frames, 55) << "after the death animation";
    Character& fresh = *player();
    EXPECT_EQ(fresh.life, static_cast<float>(playerMaxHp));
    EXPECT_EQ(fresh.position.y, standY);
    // The lost souls fell where the body was, at the spawn column: the new player takes those
    // still within its reach, and none is counted twice or lost.
    ASSERT_TRUE(h.frames(120));
    int lying = 0;
    for (amb::ObjectBase* o : amb::InstanceContext::getGlobal()->instances(ObjectType::Soul))
        lying += dynamic_cast<Soul*>(o)->amount;
    EXPECT_GT(playerSouls, 85);
    EXPECT_EQ(playerSouls + lying, 100);
}

// Poison kills the player; a life regeneration later in the list no longer heals the body back to
// life in the same step, so the death (15 % of the souls) happens once and the body stays dead.
TEST_F(PlayerGame, APoisonedPlayerWithLifeRegenerationDiesOnce)
{
    playerSouls = 1000;
    Character& p = *player();
    const int id = game.playerId();
    p.add(Alteration(Alter::Poisoned, 6, 600));
    p.add(Alteration(Alter::Burned, 6, 600));
    p.add(Alteration(Alter::LifeRegeneration, 6, 600));
    p.life = 0.05f;
    testing::internal::CaptureStdout();
    for (int frame = 0; frame < 40 && game.playerId() == id; ++frame) {
        ASSERT_TRUE(h.frame());
        EXPECT_FALSE(p.isAlive()) << "frame " << frame;
        EXPECT_EQ(playerSouls, 850) << "frame " << frame;
    }
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(game.playerId(), id) << "the body is still there";
    int orbs = 0, lying = 0;
    for (amb::ObjectBase* o : amb::InstanceContext::getGlobal()->instances(ObjectType::Soul)) {
        ++orbs;
        lying += dynamic_cast<Soul*>(o)->amount;
    }
    EXPECT_EQ(lying, 150);
    EXPECT_EQ(orbs, 50);
}

// Ctrl+S saves and switches nothing: the pickaxe mode follows Ctrl pressed and let go alone.
TEST_F(PlayerGame, CtrlSSavesWithoutSwitchingThePickaxeModeWhichCtrlAloneSwitches)
{
    Character& p = *player();
    const std::vector<std::string>& lines = MessageLog::instance().lines();
    const std::size_t before = lines.size();
    ASSERT_TRUE(h.save());
    ASSERT_TRUE(h.frames(2));
    EXPECT_TRUE(std::filesystem::exists(h.play().userdata() / "player.bin"));
    EXPECT_FALSE(p.m_pickaxeAutomatic);
    for (std::size_t i = before; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].find("Pickaxe"), std::string::npos) << lines[i];

    ASSERT_TRUE(h.tap(amb::vk_control));
    EXPECT_TRUE(p.m_pickaxeAutomatic);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Pickaxe: Automatic Mode");
}
