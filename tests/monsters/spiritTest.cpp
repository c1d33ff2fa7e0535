// The spirit: its course without a foe and its halt only past the target point, flying through
// solid ground, no knock-back and no hit or touch while it flickers, and its death.
#include "monsterFixture.h"

#include "living/damageZone.h"
#include "monsters/createMonster.h"
#include "monsters/spirit.h"

#include <cmath>

using namespace montest;

namespace {

struct SpiritTest : MonsterTest {
    Spirit* spirit(float x, float y) { return static_cast<Spirit*>(createMonster(20, 0, x, y, false)); }
    // Whole-context frames until the state is reached (at most `limit`); how many it took.
    int until(const Spirit& s, std::int32_t state, int limit = 2000)
    {
        int n = 0;
        while (s.state() != state && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
    // A one-off zone of 10 damage over the spirit, knocking hard.
    void strike(const Spirit& s)
    {
        static const amb::Rect wide(-40, -40, 40, 40);
        auto* z = amb::instanceCreate<DamageZone>(s.position.x, s.position.y, s.position.x, s.position.y, 30.f, -30.f,
            &wide, DamageRecord(0, 10, 0, 0), true, 16u, 0.f, -1.f);
        z->setLineOfSight(false);
        z->hitTargets();
        z->instanceDestroy();
    }
};

} // namespace

TEST_F(SpiritTest, WithoutAFoeItDriftsRightThroughTheGroundAndHaltsFourHundredPixelsPastItsTarget)
{
    // A solid row across its way; it starts inside it.
    for (int c = 0; c < 40; ++c)
        put(c, 18);
    const float y = 18 * 16 + 8;
    Spirit* s = spirit(100.f, y);
    EXPECT_NEAR(until(*s, Spirit::Move), 45, 1) << "9 / 0.2 frame units";
    EXPECT_EQ(s->moveVx(), 2.f);
    EXPECT_EQ(s->moveVy(), 0.f);
    EXPECT_EQ(s->targetX(), 0.f);
    EXPECT_EQ(s->targetY(), 0.f);
    until(*s, Spirit::Shift);
    EXPECT_EQ(s->position.y, y) << "nothing stops it in the ground";
    // It halts at the first x of its course 400 pixels or more from (0, 0), moving once more.
    EXPECT_GE(std::hypot(s->position.x - 2.f, y), 400.f);
    EXPECT_LT(std::hypot(s->position.x - 4.f, y), 400.f);
    // The halt holds it for 40 frame units, then it sets out again the same way.
    const float held = s->position.x;
    frames(1);
    EXPECT_EQ(s->position.x, held);
    EXPECT_NEAR(until(*s, Spirit::Move), 39, 1);
    EXPECT_EQ(s->moveVx(), 2.f);
}

TEST_F(SpiritTest, HeadingForItsTargetItNeverHaltsBeforePassingItByFourHundredPixels)
{
    struct Case {
        float foeDx, foeDy;
    };
    for (const Case& c : {Case{700, 0}, Case{-700, 0}, Case{500, -300}}) {
        SCOPED_TRACE(c.foeDx);
        Spirit* s = spirit(1000.f, 800.f);
        Foe* target = foe(1000.f + c.foeDx, 800.f + c.foeDy);
        until(*s, Spirit::Move);
        EXPECT_EQ(s->targetX(), target->position.x);
        EXPECT_EQ(s->facing(), c.foeDx > 0 ? 1.f : -1.f);
        EXPECT_NEAR(std::hypot(s->moveVx(), s->moveVy()), 2.f, 1e-5f);
        // Away from its target's reach, so that the halt turns it toward nothing new.
        target->position.x += 5000;
        float last = 0;
        while (s->state() == Spirit::Move) {
            last = std::hypot(s->position.x - s->targetX(), s->position.y - s->targetY());
            frames(1);
        }
        const bool past = c.foeDx > 0 ? s->position.x > s->targetX() : s->position.x < s->targetX();
        EXPECT_TRUE(past);
        EXPECT_GE(last, 400.f);
        EXPECT_LT(last, 403.f);
        s->instanceDestroy();
        target->instanceDestroy();
    }
}

TEST_F(SpiritTest, AHitNeverPushesItAndWhileItFlickersItTakesNoHitAndDealsNoTouch)
{
    Spirit* s = spirit(600.f, 800.f);
    until(*s, Spirit::Move);
    // A foe it touches, out of its search range so its course stays.
    Foe* touching = foe(0.f, 0.f);
    EXPECT_FALSE(s->canBeKnockedBack());
    const float full = s->life;
    strike(*s);
    EXPECT_EQ(s->life, full - 10);
    EXPECT_EQ(s->hitTimer(), 0.f);
    EXPECT_EQ(s->vx, 0.f);
    EXPECT_EQ(s->vy, 0.f);
    int flicker = 0;
    while (s->hitTimer() != -1 && flicker < 200) {
        touching->position.x = s->position.x - 10;
        touching->position.y = s->position.y - 20;
        strike(*s);
        frames(1);
        ++flicker;
    }
    EXPECT_EQ(flicker, 78) << "17 / 0.22 frame units";
    EXPECT_EQ(s->life, full - 10) << "shielded all along";
    EXPECT_TRUE(touching->records.empty()) << "harmless all along";
    touching->position.x = s->position.x - 10;
    touching->position.y = s->position.y - 20;
    frames(1);
    EXPECT_FALSE(touching->records.empty()) << "it touches again";
    touching->instanceDestroy();
}

TEST_F(SpiritTest, AKillingHitClearsTheFlickerAndTheBodyGoesAfterItsDeathFrames)
{
    Spirit* s = spirit(600.f, 800.f);
    const unsigned id = s->id();
    s->life = 5;
    strike(*s);
    EXPECT_FALSE(s->isAlive());
    EXPECT_EQ(s->state(), Spirit::Dead);
    EXPECT_EQ(s->hitTimer(), -1.f);
    EXPECT_EQ(soulTotal(), 2);
    int n = 0;
    while (exists(id) && n < 100) {
        frames(1);
        ++n;
    }
    EXPECT_NEAR(n, 40, 1) << "8 / 0.2 frame units";
}
