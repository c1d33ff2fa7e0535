// The player as the game draws it: the paper doll where the player stands, the helmet of the
// visual head place over the worn one, the death animation's frames, every pose and attack at
// frames past the ends of its tables, the block preview and the hints under the pointer.
#include "gameHarness.h"

#include "assets_api/assetRegistry.h"
#include "assets_api/decorationDefinition.h"
#include "assets_api/staticContainer.h"
#include "game/game.h"
#include "living/character.h"
#include "living/chest.h"
#include "scene/instanceCreate.h"
#include "window/input.h"
#include "window/view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using hvtest::GameHarness;
using hvtest::Pixel;
using Picture = std::vector<Pixel>;

hvtest::HarnessSetup small()
{
    hvtest::HarnessSetup setup;
    setup.makeWorld = hvtest::smallWorld(2, 1, 40);
    return setup;
}

int differing(const Picture& a, const Picture& b)
{
    int n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        n += a[i] != b[i];
    return n;
}

struct PlayerDraw : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(h.closeWelcome());
        h.movePointer(900, 270);
        // F7 hides the HUD, which shows the player's life and hands as well.
        ASSERT_TRUE(h.tap(amb::vk_f7));
        ASSERT_TRUE(h.frames(5));
        p = game.player();
        ASSERT_NE(p, nullptr);
    }

    // The draw passes over the view as it stands; nothing steps.
    Picture picture() { return h.drawPasses(); }
    // The same with the player far outside the view.
    Picture withoutPlayer()
    {
        const float x = p->position.x;
        p->position.x = 64;
        Picture out = picture();
        p->position.x = x;
        return out;
    }
    // Pixels that differ within half of a point given from the player's feet.
    int near(const Picture& a, const Picture& b, float dy, int half)
    {
        return hvtest::changedAround(h, a, b, p->position.x + 10, p->position.y + 48 + dy, half);
    }
    void wear(int place, const char* armour)
    {
        game.equipment().setSlot(place, armour ? ItemSlot(assetIdFromName(armour), 1) : ItemSlot());
    }

    GameHarness h{small()};
    Game& game = h.app().game();
    Character* p = nullptr;
};

} // namespace

TEST_F(PlayerDraw, TheDollIsDrawnWhereThePlayerStandsAndNowhereElse)
{
    const Picture shown = picture(), hidden = withoutPlayer();
    const int doll = near(shown, hidden, -24, 40);
    EXPECT_GT(doll, 150) << "head, body, arms, legs and the axe";
    EXPECT_EQ(differing(shown, hidden), doll) << "nothing of the player is drawn away from it";
    EXPECT_GT(near(shown, hidden, -30, 8), 40) << "the head, 30 pixels above the feet";

    // Arms, body and legs come from the sheets of the armour worn: without any, the head stays.
    wear(8, nullptr);
    wear(12, nullptr);
    const int head = near(picture(), hidden, -24, 40);
    EXPECT_GT(head, 40);
    EXPECT_LT(head, doll - 60);
}

// Equipment place 7 shows its helmet over the one worn in place 4; with neither, the hair.
TEST_F(PlayerDraw, TheVisualHeadPlaceHidesTheWornHelmet)
{
    const auto dressed = [this](const char* worn, const char* shown) {
        wear(4, worn);
        wear(7, shown);
        return picture();
    };
    const Picture both = dressed("hv_armor_head_iron", "hv_armor_head_frost");
    const Picture visualOnly = dressed(nullptr, "hv_armor_head_frost");
    const Picture wornOnly = dressed("hv_armor_head_iron", nullptr);
    const Picture bare = dressed(nullptr, nullptr);
    EXPECT_EQ(differing(both, visualOnly), 0);
    EXPECT_GT(near(both, wornOnly, -30, 14), 20) << "another helmet";
    EXPECT_GT(near(wornOnly, bare, -30, 14), 20) << "a helmet, not the hair";
    EXPECT_EQ(differing(wornOnly, bare), near(wornOnly, bare, -30, 24)) << "only the head changes";
}

TEST_F(PlayerDraw, ADeadPlayerShowsTheDeathAnimationFrameByFrame)
{
    const Picture hidden = withoutPlayer();
    p->loseLife(1000);
    ASSERT_FALSE(p->isAlive());
    const auto at = [this](float clock) {
        p->m_deathClock = clock;
        return picture();
    };
    const Picture first = at(0.2f), stillFirst = at(0.9f), second = at(1.1f), last = at(10.5f);
    EXPECT_GT(near(first, hidden, -16, 40), 30) << "the body lies where the player stood";
    EXPECT_EQ(differing(first, hidden), near(first, hidden, -16, 40));
    EXPECT_EQ(differing(first, stillFirst), 0) << "the frame is the clock truncated";
    EXPECT_GT(differing(first, second), 0);
    EXPECT_EQ(differing(at(13.f), last), 0) << "past the last frame the last one stays";
}

// Frames past the end of every head and weapon table, in every pose and attack, facing either
// way: the doll is drawn and no table is read past its end (the sanitizer would stop the case).
TEST_F(PlayerDraw, EveryPoseAndAttackDrawsTheDollAtAnyFrame)
{
    game.itemsBar().setSlot(0, ItemSlot(assetIdFromName("hv_sword_iron"), 1));
    const Picture hidden = withoutPlayer();
    CharacterRenderer& r = p->m_renderer;
    for (int pose : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10})
        for (int attack : {0, 1, 2, 4, 5})
            for (float clock : {0.5f, 3.5f, 14.5f}) {
                SCOPED_TRACE(::testing::Message() << "pose " << pose << ", attack " << attack << ", clock " << clock);
                r.m_pose = pose;
                r.m_attack = attack;
                r.m_poseClock = clock;
                r.m_attackClock = clock;
                r.m_thrustAngle = 30;
                p->facing = clock > 1 ? 0 : 1;
                const Picture shown = picture();
                EXPECT_GT(near(shown, hidden, -24, 56), 100);
            }
}

TEST_F(PlayerDraw, ABlockInThePrimaryHandIsPreviewedOnThePointedTile)
{
    const Picture empty = picture();
    game.itemsBar().setSlot(0, ItemSlot(assetIdFromName("hv_block_dirt"), 20));
    const Picture preview = picture();
    const amb::View& view = h.app().view();
    const float tx = static_cast<float>(static_cast<int>((view.x() + 900) / 16) * 16);
    const float ty = static_cast<float>(static_cast<int>((view.y() + 270) / 16) * 16);
    const int tile = hvtest::changedAround(h, empty, preview, tx + 8, ty + 8, 8);
    EXPECT_GT(tile, 100) << "the pointed tile";
    // The tile's edges are drawn a little over its neighbours.
    EXPECT_EQ(differing(empty, preview),
        hvtest::changedAround(h, empty, preview, tx + 8, ty + 8, 16) + near(empty, preview, -24, 40))
        << "the tile, and the doll's hand, which no longer holds the axe";
}

// A chest under the pointer shows the soul icon and its price over "R"; a door only "R".
TEST_F(PlayerDraw, TheDecorationUnderThePointerShowsWhatRWouldDo)
{
    const amb::View& view = h.app().view();
    const float px = view.x() + 900, py = view.y() + 270;
    const unsigned index = assetIdFromName("hv_deco_chest_wood").index;
    amb::instanceCreate<Chest>(std::floor(px / 16) * 16, std::floor(py / 16) * 16, index);
    DecorationDefinition& d = StaticContainer<DecorationDefinition>::_elements[index];
    const Picture chest = picture();
    d.chest = false;
    const Picture plain = picture();
    d.door = true;
    const Picture door = picture();
    d.door = false;
    d.chest = true;
    const int hint = hvtest::changedAround(h, chest, plain, px + 24, py + 8, 32);
    EXPECT_GT(hint, 40) << "the soul icon and two lines of text";
    EXPECT_EQ(differing(chest, plain), hint) << "beside the pointer only";
    const int r = hvtest::changedAround(h, door, plain, px + 14, py + 8, 12);
    EXPECT_GT(r, 5);
    EXPECT_EQ(differing(door, plain), r);
    EXPECT_LT(r, hint);
}
