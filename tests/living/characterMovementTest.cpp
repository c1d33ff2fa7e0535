// The player's movement states on a real character: jumping, falling off a ledge, the double
// jump, dashes and the aim side; landing hard, crumbling ground and block forces.
#include "characterFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace InputBits;
// Spawn x for every case. It is column 50, which is also where the force tile sits, and the dash
// wall stands three columns on at 53.
constexpr float startX = 800;

// arrange shapes the world and skills before the spawn; play then drives the spawned, idle
// character.
struct MovementCase {
    std::string name;
    std::function<void(CharacterWorld&)> arrange;
    std::function<void(CharacterWorld&, Character&)> play;
};

} // namespace

TEST_F(CharacterWorld, MovementStatesMeetTheirEdgeCases)
{
    const std::vector<MovementCase> cases = {
        {"a jump key down for one frame does not jump", {},
            [](CharacterWorld& t, Character& c) {
                // Jump needs two consecutive frames. A single frame is dropped, and the five
                // frames after show no movement.
                t.frame(Jump);
                t.frames(5);
                EXPECT_EQ(t.state(), Character::StateIdle);
                EXPECT_EQ(c.position.y, standY);
            }},
        {"held for two frames it takes off at -4.5 and the boost carries it higher", {},
            [](CharacterWorld& t, Character& c) {
                t.frames(2, Jump);
                EXPECT_EQ(t.state(), Character::StateJumping);
                // The takeoff frame enters Jumping without launching. The third held frame
                // launches with a boost of 16 and lifts the character.
                EXPECT_FALSE(t.air().m_launched);
                t.frame(Jump);
                EXPECT_TRUE(t.air().m_launched);
                EXPECT_EQ(t.air().m_boost, 16.f);
                EXPECT_LT(c.position.y, standY);
                float highest = c.position.y;
                // Holding Jump for up to 60 frames in the air, the lowest y is tracked. The held
                // jump must rise more than 40 pixels and land back in idle.
                for (int i = 0; i < 60 && t.state() == Character::StateJumping; ++i) {
                    t.frame(Jump);
                    highest = std::min(highest, c.position.y);
                }
                EXPECT_EQ(t.state(), Character::StateIdle) << "landed";
                EXPECT_LT(highest, standY - 40) << "a held jump";
            }},
        {"walking off a ledge enters the air launched, without boost",
            [](CharacterWorld& t) {
                // Columns 56 onward lose the floor, and a second floor 20 rows down catches the
                // fall. Walking right therefore drops off the ledge, already launched, at phase 1
                // and with no boost.
                for (int c = 56; c < 128; ++c)
                    t.world->tileAt(c, floorRow).frontId = 0;
                t.floor(0, 127, floorRow + 20);
            },
            [](CharacterWorld& t, Character&) {
                for (int i = 0; i < 60 && t.state() != Character::StateJumping; ++i)
                    t.frame(Right);
                ASSERT_EQ(t.state(), Character::StateJumping);
                t.frame(Right);
                EXPECT_TRUE(t.air().m_launched);
                EXPECT_EQ(t.air().m_boost, 0.f);
                EXPECT_EQ(t.air().m_phase, 1);
            }},
        {"no double jump without the skill", {},
            [](CharacterWorld& t, Character& c) {
                // Three frames of Jump, four released, then one press in the air. Without the
                // skill no extra jump is counted, and vy stays above -3.5.
                t.frames(3, Jump);
                t.frames(4);
                t.frame(Jump);
                EXPECT_EQ(t.air().m_extraJumps, 0);
                EXPECT_GT(c.vy, -3.5f);
            }},
        {"with the skill one double jump per stay in the air", [](CharacterWorld&) { learn(SkillDoubleJump); },
            [](CharacterWorld& t, Character& c) {
                t.frames(3, Jump);
                t.frames(4);
                t.frame(Jump);
                EXPECT_EQ(t.air().m_extraJumps, 1);
                // -4 from the double jump plus one 0.27 step of gravity, within 0.3.
                EXPECT_NEAR(c.vy, -4.f + 0.27f, 0.3f);
                t.frames(2);
                t.frame(Jump);
                EXPECT_EQ(t.air().m_extraJumps, 1) << "only one";
            }},
        {"a dash in open space ends after 128 pixels in Running", [](CharacterWorld&) { learn(SkillDash); },
            [](CharacterWorld& t, Character& c) {
                // Right, release, Right: the double tap starts the dash, which costs one of the 20
                // stamina.
                t.frame(Right);
                t.frame();
                t.frame(Right);
                ASSERT_EQ(t.state(), Character::StateDashForward);
                EXPECT_FLOAT_EQ(c.stamina, 19.f) << "one stamina";
                for (int i = 0; i < 30 && t.state() == Character::StateDashForward; ++i)
                    t.frame();
                EXPECT_NE(t.state(), Character::StateDashForward);
                EXPECT_GE(c.position.x - startX, 128.f);
                // The frame that ends the dash still moves by its drive.
                EXPECT_LE(c.position.x - startX, 128.f + 2 * 12.f);
            }},
        {"a dash into a wall ends at once",
            [](CharacterWorld& t) {
                learn(SkillDash);
                // A column of blocks at column 53 (x 848), from the top down to the floor, stops
                // the dash.
                for (int r = 0; r < floorRow; ++r)
                    t.put(static_cast<int>(startX / 16) + 3, r);
            },
            [](CharacterWorld& t, Character& c) {
                t.frame(Right);
                t.frame();
                t.frame(Right);
                ASSERT_EQ(t.state(), Character::StateDashForward);
                int n = 0;
                for (; n < 10 && t.state() == Character::StateDashForward; ++n)
                    t.frame();
                EXPECT_EQ(t.state(), Character::StateRunning);
                EXPECT_EQ(n, 4) << "two free moves, the one that meets the wall, then the end";
                // The right edge, x + 20, rests against the wall's left side at 848.
                EXPECT_EQ(c.position.x + 20, (startX / 16 + 3) * 16) << "against the wall";
            }},
        {"a dash needs one stamina: with less the frame goes on idle", [](CharacterWorld&) { learn(SkillDash); },
            [](CharacterWorld& t, Character& c) {
                // Half a stamina is short of the one a dash needs. The double tap leaves the
                // character idle, and stamina goes on refilling.
                c.stamina = 0.5f;
                t.frame(Right);
                t.frame();
                t.frame(Right);
                EXPECT_EQ(t.state(), Character::StateIdle);
                EXPECT_GT(c.stamina, 0.5f);
            }},
        {"left held with the pointer on the right walks backward at 1.5", {},
            [](CharacterWorld& t, Character& c) {
                // The pointer at x 2000 is right of the character, so Left becomes MoveBack. Ten
                // frames cover about 15 pixels, 1.5 each, and the facing stays right (1).
                t.frames(4, Left);
                EXPECT_EQ(t.state(), Character::StateMoveBack);
                const float x = c.position.x;
                t.frames(10, Left);
                EXPECT_NEAR(c.position.x, x - 15.f, 1.f);
                EXPECT_EQ(c.facing, 1);
            }},
        {"the pointer at the centre x aims left, half a pixel right of it aims right", {},
            [](CharacterWorld& t, Character& c) {
                // x + 10 is the character's centre x. A pointer exactly there counts as left (0),
                // and half a pixel further right counts as right (1).
                pointerAt(c.position.x + 10, 0);
                t.frame();
                EXPECT_EQ(c.facingCopy, 0);
                EXPECT_EQ(c.facing, 0) << "idle turns to the aim";
                pointerAt(c.position.x + 10.5f, 0);
                t.frame();
                EXPECT_EQ(c.facingCopy, 1);
            }},
    };
    // Each case starts from an empty scene: all 128 by 128 tiles cleared, a fresh floor, no skills
    // and the pointer far right.
    for (const MovementCase& m : cases) {
        SCOPED_TRACE(m.name);
        context->purge();
        for (int c = 0; c < 128; ++c)
            for (int r = 0; r < 128; ++r)
                world->tileAt(c, r) = terra::Tile();
        floor(0, 127);
        PlayerSkillsGui::instance().learned.assign(SkillCount, 0);
        pointerAt(2000, 0);
        if (m.arrange)
            m.arrange(*this);
        Character& c = *spawn(startX);
        ASSERT_EQ(state(), Character::StateIdle);
        ASSERT_EQ(c.position.y, standY);
        m.play(*this, c);
    }
}

TEST_F(CharacterWorld, LandingAt16OrFasterHurtsBelowItDoesNot)
{
    const struct {
        float landing;
        float damage;
    } cases[] = {{15.9f, 0.f}, {16.f, 44.f}, {17.f, 48.f}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.landing);
        context->purge();
        // Each case spawns a fresh character, lifts it 10 pixels and clears its ground. vy is then
        // set so that one frame lands it at exactly the case's speed.
        Character& c = *spawn(startX);
        c.position.y = standY - 10;
        c.ground = 0;
        // Gravity adds its 0.27 before the move.
        float v = k.landing - 0.27f;
        // Starting just under the target, v steps up one float at a time until adding 0.27 reaches
        // the landing speed, so float rounding cannot turn 16 into 15.99.
        while (v + 0.27f < k.landing)
            v = std::nextafter(v, 100.f);
        c.vy = v;
        now += 10'000'000'000;
        frame();
        EXPECT_EQ(c.position.y, standY);
        EXPECT_EQ(c.vy, 0.f) << "stopped";
        // Damage is read as 50 minus life: 15.9 costs nothing, 16 about 44 and 17 about 48.
        EXPECT_NEAR(50.f - c.life, k.damage, 0.5f);
    }
}

TEST_F(CharacterWorld, ACrumblingBlockStoodOnIsGoneAfterTenFrames)
{
    // Crumbling block 7 lies at columns 48 to 52, with a floor four rows below. The spawn at x 774
    // stands on columns 48 and 49.
    for (int col = 48; col <= 52; ++col)
        put(col, floorRow, terra::fullSquareShape, 7);
    floor(0, 127, floorRow + 4);
    spawn(48 * 16 + 6);
    // spawn already ran three frames, so i starts at 3 and gone counts every step since the first.
    const int frame0 = 3;
    int gone = -1;
    for (int i = frame0; i < 20 && gone < 0; ++i) {
        frame();
        if (world->tileAt(49, floorRow).frontId == 0)
            gone = i + 1;
    }
    EXPECT_EQ(gone, 10) << "health 10, one point per frame (counted from the first step)";
    EXPECT_EQ(world->tileAt(52, floorRow).frontId, 7) << "tiles beside the feet stay";
}

TEST_F(CharacterWorld, BlockForcesPushPerTileAndLayerWithinTheirLimits)
{
    // Blocks 8, 9 and 10 follow dirt and crumbling 7. Block 8 is a force of 2 along x and block 9
    // an acceleration of 1, both with an x speed limit of 3. Block 10 is a vertical force of -0.5.
    auto& blocks = StaticContainer<BlockDefinition>::_elements;
    blocks.emplace_back().forceX = 2; // 8
    blocks.back().speedLimitX = 3;
    blocks.emplace_back().accelerationX = 1; // 9
    blocks.back().speedLimitX = 3;
    blocks.emplace_back().forceY = -0.5f; // 10
    const struct {
        const char* name;
        std::uint16_t back, front;
        float pointer;
        float vx, vy;
    } cases[] = {
        {"a wall pushes along x", 8, 0, 2000, 2, 0},
        {"both layers add up", 8, 8, 2000, 4, 0},
        {"acceleration follows the facing: right", 9, 0, 2000, 1, 0},
        {"acceleration follows the facing: left", 9, 0, 0, -1, 0},
        {"a steady vertical push", 10, 0, 2000, 0, -0.5f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        context->purge();
        // The pointer at 2000 faces the character right and at 0 faces it left; only the
        // acceleration cases change sign with it.
        pointerAt(k.pointer, 0);
        Character& c = *spawn(startX);
        // Column 50, row 58 lies inside the standing character's body, which covers rows 57 to 59.
        terra::Tile& t = world->tileAt(static_cast<int>(startX / 16), floorRow - 2);
        t.backId = k.back;
        t.frontId = k.front;
        frame();
        EXPECT_FLOAT_EQ(c.vx, k.vx);
        EXPECT_FLOAT_EQ(c.vy, k.vy);
        // The tile is reset after each case so the next spawn stands in empty air.
        t = terra::Tile();
    }
}
