// Boomerangs: out and back to the thrower, turning at walls and (unless they pierce) at the first
// hit, and a thrower that ends while its boomerang flies.
#include "living/boomerang.h"

#include "projectileFixture.h"

#include <cstdint>

namespace {

// A thrower that keeps its count of boomerangs in flight inside itself, as the player does.
class Thrower : public Dummy {
public:
    Thrower(float x, float y, const amb::Shape* mask) : terra::DynamicObject(x, y, 10, mask), Dummy(x, y, mask) {}
    std::int32_t out = 0;
};

} // namespace

struct Boomerangs : Projectiles {
    unsigned tossing(float speed, float time, bool pierces)
    {
        const AssetId id = itemtest::tossing("boomerang" + std::to_string(++made));
        TossingDefinition& d = StaticContainer<TossingDefinition>::at(id.index);
        d.speed = speed;
        d.range = time;
        d.boomerangFlag = pierces ? 1 : 0;
        d.damage.setPhysical(0, 5, 0, 0);
        return id.index;
    }
    Thrower* thrower(float x, float y)
    {
        auto* t = amb::instanceCreate<Thrower>(x, y, &box);
        t->life = 100;
        t->teamBits = 1;
        return t;
    }
    Boomerang* toss(Thrower* t, unsigned def, float angle)
    {
        const amb::Pt2 c = t->boundingBox().center();
        Boomerang* b = amb::instanceCreate<Boomerang>(c.x, c.y, def, angle, t, &t->out);
        ++t->out;
        return b;
    }
    // Steps until the boomerang is gone (at most limit steps); the steps taken.
    int flyOut(unsigned id, int limit = 400)
    {
        int n = 0;
        while (exists(id) && n < limit) {
            steps(1);
            ++n;
        }
        return n;
    }
    int made = 0;
};

TEST_F(Boomerangs, FliesOutForItsTimeComesBackAndIsCaught)
{
    Thrower* t = thrower(100, 100);
    Boomerang* b = toss(t, tossing(4, 20, false), 0);
    const unsigned id = b->id();
    EXPECT_FLOAT_EQ(b->velocityX(), 4);
    float farthest = 0;
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(b->returning()) << "step " << i;
        steps(1);
        farthest = std::max(farthest, b->position.x);
    }
    EXPECT_TRUE(b->returning());
    EXPECT_FLOAT_EQ(farthest, 110 + 80);
    EXPECT_FLOAT_EQ(b->angle(), -320);
    EXPECT_LT(flyOut(id), 100);
    EXPECT_FALSE(exists(id));
    EXPECT_EQ(t->out, 0);
}

TEST_F(Boomerangs, HomesOnAThrowerThatMoves)
{
    Thrower* t = thrower(100, 100);
    const unsigned id = toss(t, tossing(5, 10, false), 0)->id();
    steps(12);
    t->position = {100, 300};
    EXPECT_LT(flyOut(id), 200);
    EXPECT_EQ(t->out, 0);
}

TEST_F(Boomerangs, TurnsAtItsFirstHitUnlessItPierces)
{
    for (const bool pierces : {false, true}) {
        Thrower* t = thrower(100, 100);
        Dummy* first = target(140, 100, 16);
        Dummy* second = target(180, 100, 16);
        Boomerang* b = toss(t, tossing(4, 30, pierces), 0);
        steps(8); // reaches the first monster in its seventh step
        EXPECT_FLOAT_EQ(first->life, 95) << "pierces " << pierces;
        EXPECT_EQ(b->returning(), !pierces);
        steps(10);
        EXPECT_FLOAT_EQ(second->life, pierces ? 95.f : 100.f) << "pierces " << pierces;
        EXPECT_FLOAT_EQ(t->life, 100) << "never the thrower's team";
        context->purge();
    }
}

TEST_F(Boomerangs, TurnsAtAWall)
{
    Thrower* t = thrower(100, 100);
    for (int r = 0; r < 20; ++r)
        put(12, r);
    Boomerang* b = toss(t, tossing(4, 100, false), 0);
    const unsigned id = b->id();
    steps(20);
    EXPECT_TRUE(b->returning());
    EXPECT_LT(b->position.x, 12 * 16 + 16);
    EXPECT_LT(flyOut(id), 200);
    EXPECT_EQ(t->out, 0);
}

TEST_F(Boomerangs, ABoomerangWhoseThrowerIsGoneEndsWithoutTouchingItsCounter)
{
    // Destroyed on the way out and on the way back: under the address sanitiser any read of the
    // thrower or its counter would be caught.
    for (const int after : {3, 25}) {
        Thrower* t = thrower(100, 100);
        const unsigned id = toss(t, tossing(4, 20, false), 0)->id();
        steps(after);
        ASSERT_TRUE(exists(id));
        t->instanceDestroy();
        EXPECT_LT(flyOut(id), 30) << "after " << after;
        EXPECT_FALSE(exists(id));
    }
}

TEST_F(Boomerangs, AnOutwardTimeOfZeroOrLessTurnsItBackAtOnce)
{
    for (const float time : {0.f, -5.f}) {
        Thrower* t = thrower(100, 100);
        Boomerang* b = toss(t, tossing(4, time, false), 0);
        steps(1);
        EXPECT_TRUE(b->returning()) << time;
        context->purge();
    }
}
