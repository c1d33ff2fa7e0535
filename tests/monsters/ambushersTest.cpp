// The fourmilion's ambush cycle and what sets it off, and the mimic's hops: waiting until it
// lands, its launches, its one-target touch in the air, and both deaths.
#include "monsterFixture.h"

#include "monsters/walking.h"
#include "monsters/unique/fourmilion.h"
#include "monsters/unique/mimic.h"

#include <cmath>

using namespace montest;

namespace {

struct AmbusherTest : MonsterTest {
    template <class T> T* make(float x, float y)
    {
        T* m = amb::instanceCreate<T>(0, x, y);
        m->heal(static_cast<float>(m->maxLife()));
        return m;
    }
    // One update of the monster, the wall clock a second on so every hit lands anew.
    void update(AliveObject& m, float dt = 1.f)
    {
        m.step(dt);
        now += 1'000'000'000;
    }
    // Hidden in the floor at column 30, its top at the floor's top.
    Fourmilion* buried() { return make<Fourmilion>(30 * 16.f, floorTop); }
};

} // namespace

TEST_F(AmbusherTest, AFourmilionRisesBitesAndSinksBackToItsHidingPlace)
{
    Fourmilion* f = buried();
    Foe* prey = foe(30 * 16.f - 2, floorTop - 40 - 1);
    std::vector<int> states;
    std::vector<float> ys;
    for (int i = 0; i < 60; ++i) {
        update(*f);
        states.push_back(f->state());
        ys.push_back(f->position.y);
        if (i > 0 && f->state() == Fourmilion::Hidden)
            break;
        // Out of the way once it has risen, so it does not rise again at once.
        if (f->state() == Fourmilion::Sinking)
            prey->position.x = 1000;
    }
    // The frame that notices, 6 frames rising, 20 biting (the last already sinking), 12 sinking,
    // each change on the frame that finds its count out.
    const std::vector<int> expected = [] {
        std::vector<int> e{Fourmilion::Rising};
        e.insert(e.end(), 6, Fourmilion::Rising);
        e.insert(e.end(), 20, Fourmilion::Biting);
        e.insert(e.end(), 13, Fourmilion::Sinking);
        e.push_back(Fourmilion::Hidden);
        return e;
    }();
    EXPECT_EQ(states, expected);
    EXPECT_FLOAT_EQ(*std::min_element(ys.begin(), ys.end()), floorTop - 24) << "24 px up";
    EXPECT_EQ(ys.back(), floorTop) << "back at its hiding place exactly";
    // Bitten on each of the 20 biting frames, upward, by the definition's first attack.
    EXPECT_EQ(prey->records.size(), 20u);
    EXPECT_EQ(prey->lastAttack(), 0);
    EXPECT_LT(prey->vy, 0.f);
    EXPECT_EQ(prey->vx, 0.f);

    // A hit while rising neither stops it nor moves it: it runs no physics.
    prey->position.x = 30 * 16.f - 2;
    update(*f);
    ASSERT_EQ(f->state(), Fourmilion::Rising);
    f->hit(5.f, -5.f, DamageRecord(0, 1, 0, 0), 0.f);
    const float y = f->position.y;
    update(*f);
    EXPECT_EQ(f->state(), Fourmilion::Rising);
    EXPECT_FLOAT_EQ(f->position.y, y - 4);
    EXPECT_EQ(f->position.x, 30 * 16.f);
}

TEST_F(AmbusherTest, OnlyPreyOfAnotherTeamJustAboveSetsAFourmilionOff)
{
    Fourmilion* f = buried();
    const float top = floorTop, left = 30 * 16.f;
    struct Case {
        float x, bottom; // the foe's left edge and bottom
        bool triggers;
        const char* what;
    };
    const Case cases[] = {
        {left - 2, top - 1, true, "just above"},
        {left - 2, top, false, "standing exactly on its top edge"},
        {left - 2, top - 149, true, "149 px above"},
        {left - 2, top - 150, false, "150 px above"},
        {left - 20, top - 1, false, "its right edge on the left edge"},
        {left - 19, top - 1, true, "overlapping by a pixel on the left"},
        {left + 16, top - 1, false, "its left edge on the right edge"},
        {left + 15, top - 1, true, "overlapping by a pixel on the right"},
        {left - 2, top + 20, false, "below"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Foe* prey = foe(c.x, c.bottom - 40);
        EXPECT_EQ(f->preyAbove(), c.triggers);
        prey->instanceDestroy();
    }
    // Another monster is never prey.
    Mimic* m = make<Mimic>(left - 2, top - 31);
    EXPECT_FALSE(f->preyAbove());
    update(*f);
    EXPECT_EQ(f->state(), Fourmilion::Hidden);
    m->instanceDestroy();
}

TEST_F(AmbusherTest, AFourmilionKeepsItsCycleAtLargeFrameFactorsAndFadesOutAtHomeWhenKilled)
{
    // Counts that step past zero still end: at 2.5 a frame it comes back home.
    Fourmilion* f = buried();
    Foe* prey = foe(30 * 16.f - 2, floorTop - 41);
    update(*f, 2.5f);
    ASSERT_EQ(f->state(), Fourmilion::Rising);
    prey->position.x = 1000;
    int updates = 0;
    while (f->state() != Fourmilion::Hidden && updates < 100) {
        update(*f, 2.5f);
        ++updates;
    }
    EXPECT_EQ(f->state(), Fourmilion::Hidden);
    EXPECT_LT(updates, 100);
    EXPECT_EQ(f->position.y, floorTop);

    // Killed mid-bite: back home at once, fading over 20 frames, souls left behind.
    prey->position.x = 30 * 16.f - 2;
    while (f->state() != Fourmilion::Biting)
        update(*f);
    const unsigned id = f->id();
    f->loseLife(1e6f);
    EXPECT_EQ(soulTotal(), 2);
    update(*f);
    EXPECT_EQ(f->position.y, floorTop);
    EXPECT_FLOAT_EQ(f->alpha(), 0.95f);
    const std::size_t bites = prey->records.size();
    int fading = 1;
    while (exists(id) && fading < 100) {
        update(*f);
        ++fading;
    }
    EXPECT_NEAR(fading, 20, 1);
    EXPECT_EQ(prey->records.size(), bites) << "the dead do not bite";
}

TEST_F(AmbusherTest, AMimicWaitsUntilItLandsThenHopsOnTowardItsFoeOrItsLastFacing)
{
    Mimic* m = make<Mimic>(1200.f, floorTop - 200);
    int updates = 0;
    while (!m->onGround() && updates < 200) {
        update(*m);
        ++updates;
        if (!m->onGround()) {
            ASSERT_EQ(m->state(), Mimic::Wait) << "falling";
        }
    }
    EXPECT_EQ(m->boundingBox().y2, floorTop);
    update(*m);
    EXPECT_EQ(m->state(), Mimic::Crouch);
    EXPECT_EQ(m->facing(), -1.f);

    // No foe: hop after hop to the left. The loop: crouch, jump, land, crouch...
    std::vector<int> states;
    const float start = m->position.x;
    for (int i = 0; i < 200; ++i) {
        update(*m);
        if (states.empty() || states.back() != m->state())
            states.push_back(m->state());
        EXPECT_EQ(m->canBeKnockedBack(), m->state() != Mimic::Jump);
    }
    ASSERT_GE(states.size(), 6u);
    for (std::size_t i = 0; i + 1 < states.size(); ++i) {
        const int next = states[i] == Mimic::Land ? Mimic::Crouch : states[i] + 1;
        EXPECT_EQ(states[i + 1], next) << i;
    }
    EXPECT_LT(m->position.x, start - 60);
    EXPECT_EQ(m->facing(), -1.f);

    // A foe on the right turns the next launch toward it.
    Foe* target = foe(m->position.x + 200, floorTop - 40);
    for (int i = 0; i < 100 && m->state() != Mimic::Crouch; ++i)
        update(*m);
    for (int i = 0; i < 100 && m->state() == Mimic::Crouch; ++i)
        update(*m);
    EXPECT_EQ(m->facing(), 1.f);
    EXPECT_GT(m->vx, 0.f);
    target->instanceDestroy();
}

TEST_F(AmbusherTest, AMimicLeapsWallsByTheirHeight)
{
    struct Case {
        int wallRows; // 0: nothing ahead
        float vx, vy;
    };
    // Two pixels a row more each second row, 1.2 higher each row; six rows count as five.
    const Case cases[] = {{0, 5, -5}, {1, 2, -6.2f}, {2, 3, -7.4f}, {4, 4, -9.8f}, {6, 4, -11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wallRows << " rows");
        for (int r = floorRow - 8; r < floorRow; ++r)
            world->tileAt(41, r).frontId = 0;
        for (int r = floorRow - c.wallRows; r < floorRow; ++r)
            put(41, r);
        // Its box one width short of the wall.
        Mimic* m = make<Mimic>(41 * 16.f - 20 - 4, floorTop - 30);
        const amb::Vec2 v = walking::leapVelocity(*m, Mimic::collisionBox, 1.f, -5.f, 5.f);
        EXPECT_FLOAT_EQ(v.x, c.vx);
        EXPECT_FLOAT_EQ(v.y, c.vy);
        EXPECT_FLOAT_EQ(walking::leapVelocity(*m, Mimic::collisionBox, -1.f, -5.f, 5.f).x, -5.f) << "open on the left";
        if (c.wallRows == 2) {
            // Facing its foe beyond the wall, it hops over.
            Foe* target = foe(41 * 16.f + 200, floorTop - 40);
            for (int i = 0; i < 200; ++i)
                update(*m);
            EXPECT_GT(m->position.x, 42 * 16.f);
            target->instanceDestroy();
        }
        m->instanceDestroy();
    }
}

TEST_F(AmbusherTest, AMimicInTheAirHitsOnlyOneOfTwoFoesAndGoesWhenItsDeathHasPlayed)
{
    Mimic* m = make<Mimic>(600.f, floorTop - 30);
    for (int i = 0; i < 100 && m->state() != Mimic::Jump; ++i)
        update(*m);
    ASSERT_EQ(m->state(), Mimic::Jump);
    Foe* a = foe(m->position.x, m->position.y);
    Foe* b = foe(m->position.x, m->position.y);
    update(*m);
    EXPECT_EQ(a->records.size() + b->records.size(), 1u);

    const unsigned id = m->id();
    m->loseLife(1e6f);
    EXPECT_EQ(m->state(), Mimic::Die);
    EXPECT_EQ(m->clock(), 0.f);
    int updates = 0;
    while (exists(id) && updates < 100) {
        update(*m);
        ++updates;
    }
    EXPECT_EQ(updates, 60); // 13 at 0.22 a frame
}
