// Traps: placing them, their clocks (pressure, periodic), the dart volleys and their angles, the
// moving blade, and definitions that would make a dart trap fire nonsense.
#include "living/trap.h"

#include "living/worldEditing.h"

#include "projectileFixture.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Every trap the tests make stands at this pixel point, tile (20, 20) at 16 pixels a tile, so shot
// positions are checked as offsets from it.
constexpr float trapX = 320, trapY = 320;

} // namespace

// Adds trap definitions and a list of the live bullets to the projectile fixture.
struct Traps : Projectiles {
    unsigned trap(const std::string& letters, int w, int h, const std::function<void(DecorationDefinition&)>& kind)
    {
        // The trap flag is set before kind runs, so each test's lambda only adds its own kind
        // flags and values on top of it.
        return define(letters, w, h, [&](DecorationDefinition& d) {
            d.trap = true;
            kind(d);
        });
    }
    // A dart trap with a spawn of the pattern; a cooldown of 10.
    unsigned dartTrap(const std::string& letters, AssetId spawn, int w = 1, int h = 1)
    {
        // Each dart trap gets a fresh Bullet definition of stabbing damage 3, whose index is then
        // stored as a Bullet AssetId; the cast needs that index to fit sixteen bits.
        const unsigned shot = bullet(3);
        return trap(letters, w, h, [&](DecorationDefinition& d) {
            d.trapDart = true;
            d.trapValue = 10;
            d.dartSpawn = spawn;
            d.dartBullet = AssetId(AssetCategory::Bullet, static_cast<std::uint16_t>(shot));
        });
    }
    Trap* make(unsigned definition, bool flipX = false, bool flipY = false)
    {
        // Creates the Trap instance directly rather than through placeDecoration, so its placement
        // letters are never checked and no floor or walls are needed.
        return amb::instanceCreate<Trap>(trapX, trapY, definition, flipX, flipY);
    }
    std::vector<Bullet*> bullets() const
    {
        std::vector<Bullet*> out;
        // Bullets come back in the context's instance order, which the radial test pairs with its
        // shot index k.
        for (amb::ObjectBase* o : context->instances(ObjectType::Bullet))
            out.push_back(dynamic_cast<Bullet*>(o));
        return out;
    }
};

TEST_F(Traps, PlacingATrapDefinitionMakesATrapThatNoDiggingRemoves)
{
    floor(21);
    const unsigned spikes = trap("D", 2, 1, [](DecorationDefinition&) {});
    // Goes through placeDecoration, which makes a Trap for a definition with the trap flag; the
    // floor on row 21 holds its D letter.
    auto* t = dynamic_cast<Trap*>(placeDecoration(*world, 5 * 16, 20 * 16, spikes, false, false));
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isArmed()) << "plain spikes always hurt";
    EXPECT_TRUE(t->strikes(box, 0, 0));
    // Digging inside the footprint is refused and the trap stays; the second footprint tile keeps
    // the marker 2.
    EXPECT_FALSE(removeDecorationAt(*world, 5 * 16 + 4, 20 * 16 + 4));
    EXPECT_EQ(decorations(), 1);
    EXPECT_EQ(at(6, 20).frontId, 2);
}

TEST_F(Traps, MakingTrapsDrawsNothingFromTheRandomStream)
{
    amb::srand(77);
    const int next = amb::rand();
    amb::srand(77);
    // One definition per trap kind, each with one flag switched on through the member pointer; the
    // last entry only sets trap again.
    for (const auto kind : {&DecorationDefinition::trapPressure, &DecorationDefinition::trapPeriodic,
             &DecorationDefinition::trapDart, &DecorationDefinition::trapMove, &DecorationDefinition::trap})
        make(trap("", 1, 1, [&](DecorationDefinition& d) { d.*kind = true; }));
    // The draw after reseeding with 77 must still be that seed's first draw, so making a trap of
    // any kind used no random number.
    EXPECT_EQ(amb::rand(), next);
}

TEST_F(Traps, APressureTrapArmsAMomentAfterItIsSteppedOnThenRests)
{
    Trap* t = make(trap("D", 1, 1, [](DecorationDefinition& d) {
        d.trapPressure = true;
        d.trapValue = 3;
    }));
    // Five steps with no touch check that the clock never starts by itself.
    steps(5);
    EXPECT_FALSE(t->isArmed()) << "idle until touched";
    t->touched();
    std::vector<bool> armed;
    for (int i = 0; i < 16; ++i) {
        steps(1);
        armed.push_back(t->isArmed());
    }
    // 0.01 + 0.2 k passes 1 at the fifth step and 3 at the fifteenth.
    const std::vector<bool> expected{
        false, false, false, false, true, true, true, true, true, true, true, true, true, true, false, false};
    EXPECT_EQ(armed, expected);
    // Once the timer passes trapValue it returns to 0 and the trap waits for the next touch.
    EXPECT_EQ(t->timer(), 0.f);
    t->touched();
    EXPECT_GT(t->timer(), 0.f) << "touched again";
}

TEST_F(Traps, APeriodicTrapIsArmedInTheFirstTwoThirdsOfItsCycleThenRests)
{
    Trap* t = make(trap("D", 1, 1, [](DecorationDefinition& d) {
        d.trapPeriodic = true;
        d.trapValue = 3;
    }));
    EXPECT_FALSE(t->isArmed());
    int armedSteps = 0, restSteps = 0, step = 0;
    // Timer 0.18 k: armed while 0 < timer < 2 (steps 2 to 12), the cycle ends at k = 17.
    for (; step < 17; ++step) {
        steps(1);
        armedSteps += t->isArmed() ? 1 : 0;
    }
    // At the seventeenth step the cycle has ended and the counter reads Trap::periodicRest; after
    // fifty more unarmed steps it is back at 0.
    EXPECT_EQ(t->counter(), Trap::periodicRest);
    EXPECT_EQ(armedSteps, 11);
    for (; step < 17 + 50; ++step) {
        steps(1);
        restSteps += t->isArmed() ? 0 : 1;
    }
    EXPECT_EQ(restSteps, 50);
    EXPECT_EQ(t->counter(), 0.f);
}

TEST_F(Traps, DartTrapsFireAwayFromWhatHoldsThem)
{
    const AssetId single = spawnPattern(BulletSpawnDefinition::Directional, 4);
    struct Case {
        const char* letters;
        bool flipX, flipY;
        float angle, dx, dy;
    };
    // A 2 x 3 trap: half of it is 8 w = 16 across and 8 h = 24 down.
    for (const Case c :
        {Case{"LH", false, false, 0, 0, 24}, Case{"LH", true, false, 180, 0, 24}, Case{"RH", false, false, 0, 0, 24},
            Case{"UV", false, false, 90, 16, 0}, Case{"UV", false, true, 270, 16, 0},
            Case{"D", false, false, 90, 16, 0}, Case{"", false, false, 0, 16, 24}}) {
        // Each case makes a 2 x 3 trap that fires one Directional shot of speed 4 on its first
        // step.
        make(dartTrap(c.letters, single, 2, 3), c.flipX, c.flipY);
        steps(1);
        const auto shots = bullets();
        ASSERT_EQ(shots.size(), 1u) << c.letters << c.flipX << c.flipY;
        const BulletMotion* m = shots[0]->motion();
        // L and R cases fire at 0, or 180 when an H trap is flipped in x; U and D cases fire at
        // 90, or 270 when a V trap is flipped in y; a trap with no letters fires at 0 from its
        // centre.
        EXPECT_FLOAT_EQ(m->direction(), c.angle) << c.letters << c.flipX << c.flipY;
        EXPECT_FLOAT_EQ(m->speed(), 4);
        EXPECT_FLOAT_EQ(shots[0]->position.x, trapX + c.dx) << c.letters << c.flipX << c.flipY;
        EXPECT_FLOAT_EQ(shots[0]->position.y, trapY + c.dy) << c.letters << c.flipX << c.flipY;
        // Clearing the context before the next case keeps each case's count at exactly its own
        // shot.
        context->purge();
    }
}

TEST_F(Traps, ADartTrapShootsOnItsCooldownAndNeverHurtsOnContact)
{
    // Speed 0 keeps every dart where it was fired, so the count only grows.
    make(dartTrap("", spawnPattern(BulletSpawnDefinition::Directional, 0)));
    std::vector<int> shotAt;
    for (int step = 1; step <= 30; ++step) {
        const auto before = bullets().size();
        steps(1);
        if (bullets().size() > before)
            shotAt.push_back(step);
    }
    // The first shot comes on the first step, and each later one 11 steps after the one before:
    // the cooldown of 10 plus the step that fires.
    EXPECT_EQ(shotAt, (std::vector<int>{1, 12, 23}));
    // Only the darts hurt; the trap body is never armed.
    EXPECT_FALSE(static_cast<Trap*>(context->instances(ObjectType::Decoration)[0])->isArmed());
}

TEST_F(Traps, AnAnimatedDartTrapShootsHalfWayThroughItsAnimation)
{
    const unsigned def = dartTrap("", spawnPattern(BulletSpawnDefinition::Directional, 0));
    // At 0.25 per step the four-frame animation runs about sixteen steps.
    StaticContainer<DecorationDefinition>::at(def).animationSpeed = 0.25f;
    StaticContainer<DecorationDefinition>::at(def).frames = 4;
    Trap* t = make(def);
    // Eight steps bring the frame index to 2 without a shot; the dart comes on the ninth.
    steps(8);
    EXPECT_TRUE(bullets().empty());
    EXPECT_EQ(t->frameIndex(), 2) << "timer 0.01 + 8 x 0.25";
    steps(1);
    EXPECT_EQ(bullets().size(), 1u) << "timer 2.01 reaches half of four frames";
    steps(8);
    // Eight more steps carry the timer past four frames, where it returns to 0.
    EXPECT_EQ(t->timer(), 0.f) << "the animation ended at four frames";
}

TEST_F(Traps, ARadialDartTrapFiresItsCountEvenlyFromItsBaseAngle)
{
    // A U trap with a Radial spawn of speed 3 and count 4: base angle 90 and a spread of 360 / 4 =
    // 90.
    make(dartTrap("U", spawnPattern(BulletSpawnDefinition::Radial, 3, 4)));
    steps(1);
    const auto shots = bullets();
    ASSERT_EQ(shots.size(), 4u);
    for (std::size_t k = 0; k < shots.size(); ++k) {
        // The angles run 90, 180, 270 and 360; the last is checked as 360, not wrapped to 0.
        const float a = 90.f + 90.f * static_cast<float>(k);
        EXPECT_FLOAT_EQ(shots[k]->motion()->direction(), a);
        // The muzzle of a 1 x 1 trap held from above is (8, 0); shots leave 14 pixels out.
        EXPECT_NEAR(shots[k]->position.x, trapX + 8 + 14 * std::cos(a * 3.14159265f / 180), 1e-3);
        EXPECT_NEAR(shots[k]->position.y, trapY - 14 * std::sin(a * 3.14159265f / 180), 1e-3);
    }
}

TEST_F(Traps, BrokenDartDefinitionsFireNothingOrABoundedVolley)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        AssetId spawn;
        bool voidBullet;
        std::size_t shots;
    };
    // In order: no spawn, no bullet, a spawn index past the definitions, an unknown pattern 7, a
    // count of NaN, a negative count, and a count of 1e9 that is cut to Trap::maxRadialShots
    // shots.
    const std::vector<Case> cases{
        {AssetId(), false, 0},
        {spawnPattern(BulletSpawnDefinition::Directional, 2), true, 0},
        {AssetId(AssetCategory::BulletSpawn, 999), false, 0},
        {spawnPattern(7, 2, 3), false, 0},
        {spawnPattern(BulletSpawnDefinition::Radial, 2, nan), false, 0},
        {spawnPattern(BulletSpawnDefinition::Radial, 2, -4), false, 0},
        {spawnPattern(BulletSpawnDefinition::Radial, 2, 1e9f), false, Trap::maxRadialShots},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const unsigned def = dartTrap("", cases[i].spawn);
        // Clears the bullet dartTrap set, leaving a valid spawn with an empty bullet.
        if (cases[i].voidBullet)
            StaticContainer<DecorationDefinition>::at(def).dartBullet = AssetId();
        make(def);
        steps(1);
        EXPECT_EQ(bullets().size(), cases[i].shots) << "case " << i;
        context->purge();
    }
}

TEST_F(Traps, AMovingBladeSweepsItsTrackAndStrikesOnlyWhereItIs)
{
    // Five tiles long: the blade's near end runs over [0, 42] and back.
    Trap* t = make(trap("D", 5, 1, [](DecorationDefinition& d) { d.trapMove = true; }));
    const amb::Rect feet(0, 0, 10, 10);
    float widest = 0;
    bool struckFarEnd = false, struckNearEnd = false;
    for (int i = 0; i < 200; ++i) {
        steps(1);
        // blade() is relative to the trap's origin: a five-tile track is 80 pixels, and x2 never
        // passes 80.
        const amb::Rect blade = t->blade();
        widest = std::max(widest, blade.x1);
        EXPECT_LE(blade.x2, 80.f);
        EXPECT_EQ(blade.height(), 16.f);
        // The feet box stands 70 pixels along the track; strikes must follow the blade rectangle,
        // true just when its far edge x2 is past 70, not the whole footprint.
        const bool far = t->strikes(feet, trapX + 70, trapY + 2);
        EXPECT_EQ(far, blade.x2 > 70) << "step " << i;
        struckFarEnd = struckFarEnd || far;
        struckNearEnd = struckNearEnd || t->strikes(feet, trapX, trapY + 2);
    }
    EXPECT_EQ(widest, 42.f);
    EXPECT_TRUE(struckFarEnd);
    EXPECT_TRUE(struckNearEnd);
    // After 200 steps the moving blade still counts as armed.
    EXPECT_TRUE(t->isArmed());
}
