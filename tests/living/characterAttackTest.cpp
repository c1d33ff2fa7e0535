// The special sword moves: what lets them start and what they cost, their clocks and combos, the
// thrust's angle, the dive's landing, and zones that hit everything under them.
#include "living/characterAttackStates.h"

#include "characterFixture.h"
#include "livingFixture.h"

namespace {

constexpr std::uint32_t button1 = InputBits::Primary;
constexpr std::uint32_t button2 = InputBits::Secondary;

struct SpecialMoves : CharacterWorld {
    void SetUp() override
    {
        CharacterWorld::SetUp();
        floor(0, 127, 30);
        spawn(320, 30 * 16 - 48);
        ASSERT_EQ(state(), Character::StateIdle);
        pointerAt(600, 440);
        frame();
    }
    Dummy* monster(float x, float y)
    {
        Dummy* d = amb::instanceCreate<Dummy>(x, y, &box);
        d->life = 100;
        return d;
    }

    amb::Rect box{0, 0, 20, 40};
};

TEST_F(SpecialMoves, AMoveStartsOnlyWithSwordSkillStateAndStamina)
{
    struct Case {
        const char* what;
        int move, skill, from;
        bool sword;
        float stamina;
        int attack;
        bool starts;
    };
    const Case cases[] = {
        {"double slice", Character::StateDoubleSlice, SkillDoubleSlice, Character::StateIdle, true, 3, 0, true},
        {"without the skill", Character::StateDoubleSlice, -1, Character::StateIdle, true, 20, 0, false},
        {"without a sword", Character::StateDoubleSlice, SkillDoubleSlice, Character::StateIdle, false, 20, 0, false},
        {"during a swing", Character::StateDoubleSlice, SkillDoubleSlice, Character::StateIdle, true, 20, 2, false},
        {"short of stamina", Character::StateDoubleSlice, SkillDoubleSlice, Character::StateIdle, true, 2.9f, 0, false},
        {"thrust while running", Character::StateThrust, SkillThrust, Character::StateRunning, true, 2, 0, true},
        {"upward slice walking back", Character::StateSliceDownUp, SkillSuperSlice, Character::StateMoveBack, true, 10,
            0, true},
        {"upward slice in the air", Character::StateSliceDownUp, SkillSuperSlice, Character::StateJumping, true, 20, 0,
            false},
        {"dive in the air", Character::StateDive, SkillDive, Character::StateJumping, true, 5, 0, true},
        {"dive standing", Character::StateDive, SkillDive, Character::StateIdle, true, 20, 0, false},
        {"a dash is no special move", Character::StateDashForward, SkillDash, Character::StateIdle, true, 20, 0, false},
        {"no state", 0, SkillDoubleSlice, Character::StateIdle, true, 20, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerSkillsGui::instance().learned.assign(SkillCount, 0);
        if (c.skill >= 0)
            learn(static_cast<SkillId>(c.skill));
        bar.clearSlot(0);
        if (c.sword)
            giveSword(0, 0, 0);
        player->setState(c.from);
        player->m_renderer.m_attack = c.attack;
        player->stamina = c.stamina;
        EXPECT_EQ(player->canStartSpecial(c.move), c.starts);
        // Stamina is asked last and taken only on success.
        EXPECT_FLOAT_EQ(player->stamina, c.starts ? c.stamina - Character::specialStaminaCost(c.move) : c.stamina);
    }
}

TEST_F(SpecialMoves, TheDoubleSliceStrikesOnceAloneAndTwiceWhenChained)
{
    learn(SkillDoubleSlice);
    giveSword(0, 0, 0);
    Dummy* a = monster(345, 440);
    Dummy* b = monster(365, 440);
    player->stamina = 20;
    frame(InputBits::Q);
    ASSERT_EQ(state(), Character::StateDoubleSlice);
    EXPECT_FLOAT_EQ(player->stamina, 17.f);
    frames(9);
    EXPECT_EQ(a->life, 100); // clock 1.8: not yet
    frames(6);
    // Both are under the first stroke: every zone of a special move hits all.
    EXPECT_LT(a->life, 100);
    EXPECT_LT(b->life, 100);
    const float afterFirst = a->life;
    frames(13); // clock 5.6
    EXPECT_EQ(state(), Character::StateDoubleSlice);
    frames(3);
    EXPECT_EQ(state(), Character::StateIdle);
    EXPECT_EQ(a->life, afterFirst);

    // Q again between clock 3 and 6 runs on to the second, stronger stroke.
    now += 1'000'000'000;
    frame(InputBits::Q);
    ASSERT_EQ(state(), Character::StateDoubleSlice);
    frames(19);
    frame(InputBits::Q);
    frames(20);
    EXPECT_EQ(state(), Character::StateDoubleSlice); // clock 8
    EXPECT_LT(a->life, afterFirst - (100 - afterFirst));
    frames(12);
    EXPECT_EQ(state(), Character::StateIdle);
}

TEST_F(SpecialMoves, ASwordPutAwayDuringTheMoveStrikesNothing)
{
    learn(SkillDoubleSlice);
    giveSword(0, 0, 0);
    Dummy* a = monster(345, 440);
    frame(InputBits::Q);
    ASSERT_EQ(state(), Character::StateDoubleSlice);
    bar.slot(0) = ItemSlot(AssetId(static_cast<std::uint16_t>(AssetCategory::Block), 6), 3);
    frames(31);
    EXPECT_EQ(a->life, 100);
    EXPECT_EQ(state(), Character::StateIdle);
}

TEST_F(SpecialMoves, MovingCancelsTheDoubleSliceOnlyAfterItsFirstStroke)
{
    learn(SkillDoubleSlice);
    giveSword(0, 0, 0);
    frame(InputBits::Q);
    ASSERT_EQ(state(), Character::StateDoubleSlice);
    frames(5);
    frames(8, InputBits::Left); // clock 2.6
    EXPECT_EQ(state(), Character::StateDoubleSlice);
    frames(3, InputBits::Left); // clock 3.2
    EXPECT_NE(state(), Character::StateDoubleSlice);
}

TEST_F(SpecialMoves, AClickWithUpThrustsWithTheClickedHandTowardThePointer)
{
    giveSword(1, 0, 0);
    // Without the skill nothing starts and the acting hand stays.
    frame(InputBits::Up);
    frame(InputBits::Up | button2);
    EXPECT_NE(state(), Character::StateThrust);
    EXPECT_TRUE(player->m_renderer.m_primaryHand);
    frames(25);

    learn(SkillThrust);
    pointerAt(600, 456);
    frame(InputBits::Up);
    frame(InputBits::Up | button2);
    ASSERT_EQ(state(), Character::StateThrust);
    EXPECT_FALSE(player->m_renderer.m_primaryHand);
    EXPECT_NEAR(player->m_renderer.m_thrustAngle, 0, 1e-4); // the pointer is level to the right

    // Straight above, the thrust points 45 degrees up on the facing side (left: the pointer is
    // not right of the centre).
    frames(25);
    ASSERT_EQ(state(), Character::StateIdle);
    pointerAt(330, 100);
    frame(InputBits::Up);
    frame(InputBits::Up | button2);
    ASSERT_EQ(state(), Character::StateThrust);
    EXPECT_TRUE(player->isReversed());
    EXPECT_EQ(player->m_renderer.m_thrustAngle, 315);
    Dummy* above = monster(290, 380);
    frames(10);
    EXPECT_LT(above->life, 100);
}

TEST_F(SpecialMoves, TheDiveStartsInTheAirAndRecoversAfterLanding)
{
    learn(SkillDive);
    learn(SkillSuperSlice);
    giveSword(0, 0, 0);
    player->position.y = 100;
    frames(2);
    ASSERT_EQ(state(), Character::StateJumping);
    // The upward slice needs the ground.
    frame(InputBits::Down);
    frame(InputBits::Down | button1);
    EXPECT_EQ(state(), Character::StateJumping);
    frame();
    frame(InputBits::E);
    ASSERT_EQ(state(), Character::StateDive);
    int landed = -1;
    frame();
    EXPECT_GE(player->vy, 8.f);
    for (int i = 0; i < 100 && landed < 0; ++i) {
        frame();
        if (state() == Character::StateDiveShock)
            landed = i;
    }
    ASSERT_GE(landed, 0);
    // 30 frame units from the plunge frame 3 to 9 (one more for the sum of the 0.2 steps).
    frames(28);
    EXPECT_EQ(state(), Character::StateDiveShock);
    frames(3);
    EXPECT_EQ(state(), Character::StateIdle);
}

} // namespace
