// Spell bullets cast by a living object, the magic bullets' flight, hits and ends, ground magma, and
// the ground wave's walk over steps, walls and drops.
#include "living/effects/fireEffects.h"
#include "magic/groundMagma.h"
#include "magic/magicBullet.h"
#include "magic/spellList.h"
#include "magic/spikeSpell.h"

#include "../living/projectileFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A living caster aiming from a fixed point in a fixed direction.
class Caster : public Dummy {
public:
    // Dummy is built with the same point and mask. terra::DynamicObject is named here as well,
    // though it is reached only through Dummy, so it must be a virtual base, and the most-derived
    // class constructs a virtual base.
    Caster(float x, float y, const amb::Shape* mask) : terra::DynamicObject(x, y, 10, mask), Dummy(x, y, mask) {}
    // A cast reads the bullets' direction from here. The first test expects every pattern to be
    // laid out around this 30 degrees.
    float aimDirection() const override { return aim; }
    // The origin (300, 200) lies 20 below the caster's position (300, 180). Bullets found at (300,
    // 200) therefore show that a cast starts them from the aim origin and not from the caster.
    std::pair<float, float> aimOrigin() const override { return {aimX, aimY}; }

    float aim = 30;
    float aimX = 300, aimY = 200;
};

// Fire damage 10, life 40, size 1, a straight motion at speed 4, one shot.
std::unique_ptr<SpellBullet> plainSpell()
{
    // Slot 0 of the motion parameters holds the direction, which a successful cast overwrites with
    // the aim. Slot 0 of the pattern parameters holds the speed, the figure that the cost test's
    // speed-8 case doubles.
    auto s = std::make_unique<SpellBullet>();
    s->damage.elemental[0] = 10;
    s->life = 40;
    s->motionParameters = {0};
    s->patternParameters = {4};
    return s;
}

// The plain spell with another pattern and motion.
std::unique_ptr<SpellBullet> shaped(std::int32_t pattern, const std::vector<float>& patternParameters,
    std::int32_t motion, const std::vector<float>& motionParameters)
{
    // Only the pattern, the motion and their lists change, so each case is the plain fire shot in
    // everything else.
    auto s = plainSpell();
    s->patternKind = pattern;
    s->patternParameters = patternParameters;
    s->motionType = motion;
    s->motionParameters = motionParameters;
    return s;
}

struct Magic : Projectiles {
    void SetUp() override
    {
        Projectiles::SetUp();
        // The caster stands at (300, 180) with the fixture's box mask. Its 50 stamina covers every
        // cast test, and the tests that change it reset it per case.
        caster = amb::instanceCreate<Caster>(300.f, 180.f, &box);
        caster->stamina = 50;
        caster->teamBits = 1; // the player's: its own bullets leave it alone
        // The id is kept apart from the pointer so a case can still ask whether the caster exists
        // after destroying it.
        casterId = caster->id();
        // Spells live in this shared list, and fly hands the same list to each bullet. The
        // outliving test resets it to show a bullet keeps flying and hitting without it.
        list = std::make_shared<SpellList>();
    }

    SpellBullet& add(std::unique_ptr<SpellBullet> spell)
    {
        // The reference is taken before the unique_ptr moves into the list. The pointed-to object
        // does not move, so the reference stays valid while the list holds it.
        SpellBullet& s = *spell;
        list->spells.push_back(std::move(spell));
        return s;
    }
    std::vector<MagicBullet*> bullets() const
    {
        std::vector<MagicBullet*> out;
        // Bullets come in the context's instance order, which the cast test matches one by one
        // against its expected directions.
        for (amb::ObjectBase* o : context->instances(ObjectType::MagicBullet))
            out.push_back(dynamic_cast<MagicBullet*>(o));
        return out;
    }
    // A magic bullet of the spell standing at (x, y), flying right at speed.
    MagicBullet* fly(const SpellBullet& spell, float x, float y, float speed)
    {
        // The square hit box spans -h to h on both axes, h being the size's half side: 7 for size
        // 1.
        const float h = static_cast<float>(magicBulletHalfSide(spell.size));
        return amb::instanceCreate<MagicBullet>(std::make_unique<BulletDirectional>(0.f, speed), list, spell, casterId,
            x, y, std::make_unique<amb::Rect>(-h, -h, h, h));
    }
    // FireEffects is one shared instance whose particles persist across steps, so tests compare
    // against a count taken before the bullet flies.
    std::size_t fireParticles() const { return FireEffects::instance().system().particles().size(); }

    // Gone once a case purges the context.
    Caster* caster = nullptr;
    unsigned casterId = 0;
    std::shared_ptr<SpellList> list;
};

} // namespace

TEST_F(Magic, ACastPaysItsCostAndFiresItsPatternFromTheCastersAim)
{
    struct Case {
        const char* name;
        std::int32_t pattern;
        std::vector<float> patternParameters;
        std::int32_t motion;
        std::vector<float> motionParameters;
        // Directions are listed in creation order with aim 30. The ring of four is spaced 90
        // degrees from the aim. The fan of three over 60 starts 30 below the aim and steps by 20,
        // giving 0, 20 and 40.
        std::vector<float> directions;
    } cases[] = {
        {"single", SpellBullet::Single, {4}, SpellBullet::Directional, {0}, {30}},
        {"ring of four", SpellBullet::Radial, {4, 4}, SpellBullet::Directional, {0}, {30, 120, 210, 300}},
        {"fan of three over 60 degrees", SpellBullet::Fan, {4, 3, 60}, SpellBullet::Directional, {0}, {0, 20, 40}},
        {"bouncing", SpellBullet::Single, {4}, SpellBullet::Bounce, {0, 1, 1}, {30}},
        {"turning", SpellBullet::Single, {4}, SpellBullet::DirectionalExt, {0, 0, 0, 0, 0}, {30}},
    };
    for (const Case& c : cases) {
        SpellBullet& s = add(shaped(c.pattern, c.patternParameters, c.motion, c.motionParameters));
        // A long life, piercing and size 2 are set so each bullet's lifetime, pierces() and
        // 15-pixel half box can be checked against the spell.
        s.life = 120;
        s.pierce = true;
        s.size = 2;
        // Stamina is reset to 50 each case, so the cast must leave exactly 50 minus the cost read
        // before it.
        const float cost = s.cost();
        caster->stamina = 50;

        ASSERT_TRUE(s.cast(list, *caster)) << c.name;
        EXPECT_FLOAT_EQ(caster->stamina, 50 - cost) << c.name;
        EXPECT_FLOAT_EQ(s.motionParameters[0], 30) << c.name << ": the stored spell keeps the aim";
        const std::vector<MagicBullet*> made = bullets();
        ASSERT_EQ(made.size(), c.directions.size()) << c.name;
        for (std::size_t i = 0; i < made.size(); ++i) {
            const MagicBullet& b = *made[i];
            // Adding 360 before fmod turns a direction such as -60 into 300. Directions then
            // compare in 0 to 360 whatever range the motion keeps.
            EXPECT_NEAR(std::fmod(b.motion()->direction() + 360.f, 360.f), c.directions[i], 1e-3) << c.name;
            EXPECT_FLOAT_EQ(b.position.x, 300) << c.name;
            EXPECT_FLOAT_EQ(b.position.y, 200) << c.name;
            EXPECT_FLOAT_EQ(b.lifetime(), 120) << c.name;
            EXPECT_TRUE(b.pierces()) << c.name;
            EXPECT_EQ(b.casterId(), caster->id()) << c.name;
            EXPECT_EQ(b.boundingBoxRelative().x2, 15.f) << c.name << ": trunc(2 x 7.5)";
        }
        // Destroying this case's bullets keeps bullets() from counting them again in the next
        // case.
        for (MagicBullet* b : made)
            b->instanceDestroy();
    }
}

TEST_F(Magic, ASpellWithListsTooShortOrTooLittleStaminaIsNotCastAndCostsNothing)
{
    struct Case {
        const char* name;
        std::int32_t pattern;
        std::vector<float> patternParameters;
        std::int32_t motion;
        std::vector<float> motionParameters;
        float stamina;
    } cases[] = {
        {"no motion parameters", SpellBullet::Single, {4}, SpellBullet::Directional, {}, 50},
        {"no pattern parameters", SpellBullet::Single, {}, SpellBullet::Directional, {0}, 50},
        {"ring without a count", SpellBullet::Radial, {4}, SpellBullet::Directional, {0}, 50},
        {"fan without an arc", SpellBullet::Fan, {4, 3}, SpellBullet::Directional, {0}, 50},
        {"ring of no shots", SpellBullet::Radial, {4, 0}, SpellBullet::Directional, {0}, 50},
        {"turning motion with two values", SpellBullet::Single, {4}, SpellBullet::DirectionalExt, {0, 1}, 50},
        {"gravity without its value", SpellBullet::Single, {4}, SpellBullet::Gravity, {0}, 50},
        {"bounce with one minimum", SpellBullet::Single, {4}, SpellBullet::Bounce, {0, 1}, 50},
        {"unknown motion", SpellBullet::Single, {4}, 7, {0, 1, 2, 3, 4}, 50},
        {"unknown pattern", 5, {4, 2, 3}, SpellBullet::Directional, {0}, 50},
        {"too little stamina", SpellBullet::Single, {4}, SpellBullet::Directional, {0}, 0.5f},
    };
    // Each refused spell stays in the list as the loop goes on. None may take stamina, write the
    // aim into its motion parameters or create a bullet. The last case's 0.5 stamina is below the
    // plain shot's cost of about 3.34.
    for (const Case& c : cases) {
        SpellBullet& s = add(shaped(c.pattern, c.patternParameters, c.motion, c.motionParameters));
        caster->stamina = c.stamina;
        EXPECT_FALSE(s.cast(list, *caster)) << c.name;
        EXPECT_FLOAT_EQ(caster->stamina, c.stamina) << c.name;
        EXPECT_EQ(s.motionParameters, c.motionParameters) << c.name;
        EXPECT_TRUE(bullets().empty()) << c.name;
    }
}

TEST_F(Magic, HitBoxAndLightFollowTheSpellsSize)
{
    struct Case {
        float size;
        int halfSide;
        std::uint32_t light;
    } cases[] = {
        {1, 7, 160 | 120 << 8 | 80 << 16},
        {3, 22, 207 | 165 << 8 | 120 << 16},
        {5, 37, 255 | 210 << 8 | 160 << 16},
        {9, 67, 255 | 210 << 8 | 160 << 16},
        {0.2f, 1, 160 | 120 << 8 | 80 << 16},
        {-4, 0, 160 | 120 << 8 | 80 << 16},
        {1e9f, 256, 255 | 210 << 8 | 160 << 16},
    };
    // The half sides match trunc(size x 7.5) held between 0 and 256: size 3 gives 22.5 cut to 22,
    // 0.2 gives 1, -4 stops at 0 and 1e9 at 256. The light grows from its size-1 colour and is
    // full from size 5.
    for (const Case& c : cases) {
        EXPECT_EQ(magicBulletHalfSide(c.size), c.halfSide) << c.size;
        const std::uint32_t light = magicBulletLightColor(c.size);
        // The colour packs one channel in each of its three low bytes. Each channel is compared
        // alone and may differ by 1.
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(static_cast<int>(light >> shift & 255), static_cast<int>(c.light >> shift & 255), 1) << c.size;
    }
    // A flying bullet answers the lighting with its own place and colour.
    SpellBullet& s = add(plainSpell());
    // At speed 2 the bullet moves from x 100 to 104 in two steps, and its light point must follow
    // it.
    MagicBullet* b = fly(s, 100, 100, 2);
    steps(2);
    EXPECT_FLOAT_EQ(b->lightX(), 104);
    EXPECT_FLOAT_EQ(b->lightY(), 100);
    EXPECT_EQ(b->lightColor(), magicBulletLightColor(1));
    // A flying bullet must be registered among LightEmitter::emitters as well as answer the light
    // queries.
    EXPECT_NE(std::find(LightEmitter::emitters.begin(), LightEmitter::emitters.end(), b), LightEmitter::emitters.end());
}

TEST_F(Magic, BulletsHitOtherTeamsOnceAndPiercingOnesKeepFlying)
{
    for (const bool pierce : {false, true}) {
        SpellBullet& s = add(plainSpell());
        s.pierce = pierce;
        s.life = 100;
        // The bullet flies right from (100, 100) at 4 a step. Its 40 steps cover 160 pixels, past
        // the targets at x 120, 140 and 200.
        Dummy* first = target(140, 80, 16);
        Dummy* second = target(200, 80, 16);
        // This target is built with 1, the value the caster's teamBits also holds, and must come
        // out untouched.
        Dummy* player = target(120, 80, 1);
        const unsigned id = fly(s, 100, 100, 4)->id();
        steps(40);
        EXPECT_FLOAT_EQ(player->life, 100) << "the player's team is never hit";
        EXPECT_LT(first->life, 100) << pierce;
        EXPECT_EQ(second->life < 100, pierce) << "only a piercing bullet reaches the second";
        if (pierce)
            EXPECT_TRUE(exists(id));
        else
            EXPECT_FALSE(exists(id));
        // Purging clears the targets and any piercing bullet, so the second pass starts with
        // full-life targets.
        context->purge();
    }
}

TEST_F(Magic, BulletsShedFireUntilTheirLifetimeEndsAndEndAtOnceInAWall)
{
    SpellBullet& s = add(plainSpell());
    // With life 5 the bullet lives four steps and sheds two fire particles on each. Its fifth step
    // ends it without shedding.
    s.life = 5;
    const std::size_t before = fireParticles();
    const unsigned open = fly(s, 100, 100, 1)->id();
    steps(4);
    EXPECT_TRUE(exists(open));
    EXPECT_EQ(fireParticles(), before + 8) << "two particles a step";
    steps(1);
    EXPECT_FALSE(exists(open));
    EXPECT_EQ(fireParticles(), before + 8) << "nothing shed by its last step";

    // The bullet is placed at the centre of the filled tile (20, 20), at 20 x 16 + 8, with speed
    // 0. It ends on its first step, sheds nothing and leaves the block's frontId as it was.
    put(20, 20);
    const unsigned walled = fly(s, 20 * 16 + 8, 20 * 16 + 8, 0)->id();
    steps(1);
    EXPECT_FALSE(exists(walled));
    EXPECT_EQ(fireParticles(), before + 8);
    EXPECT_EQ(at(20, 20).frontId, 6) << "a magic bullet digs nothing";
}

TEST_F(Magic, ABulletOutlivesItsCasterAndStillHits)
{
    SpellBullet& s = add(plainSpell());
    s.life = 100;
    ASSERT_TRUE(s.cast(list, *caster));
    ASSERT_EQ(bullets().size(), 1u);
    const unsigned id = bullets()[0]->id();
    // Both the caster and the spell list are dropped before the bullet reaches the monster. The
    // hit must still land, taking fire damage 10 from 100.
    caster->instanceDestroy();
    list.reset(); // the item that held the spell is gone too
    ASSERT_FALSE(exists(casterId));
    // Flies at 30 degrees from (300, 200) at speed 4: about (335, 180) after 10 steps.
    Dummy* monster = target(330, 160, 16);
    // Twelve steps give the non-piercing bullet time to reach the monster near (330, 160) and end
    // on the hit.
    steps(12);
    EXPECT_FALSE(exists(id));
    EXPECT_FLOAT_EQ(monster->life, 90);
}

TEST_F(Magic, GroundMagmaBurnsThePlayersTeamForElevenFrames)
{
    Dummy* player = target(90, 80, 1);
    Dummy* monster = target(110, 80, 16);
    // On its first step the magma at (100, 110) burns the target built with 1 for fire 10 and
    // leaves the monster at full life.
    const unsigned id = amb::instanceCreate<GroundMagma>(100.f, 110.f)->id();
    steps(1);
    EXPECT_FLOAT_EQ(player->life, 90) << "fire 10";
    EXPECT_FLOAT_EQ(monster->life, 100);
    // The frames in the messages imply 0.24 a step. Forty-five steps reach 10.8, still under 11,
    // and the 46th reaches 11.04, which ends the magma.
    steps(44);
    EXPECT_TRUE(exists(id)) << "frame 10.8 after 45 steps";
    steps(1);
    EXPECT_FALSE(exists(id)) << "frame 11.04";
}

TEST_F(Magic, GeneratorsRaiseOnTheSurfaceOfEachSlopeShape)
{
    struct Case {
        int shape;
        float y;
    } cases[] = {{terra::fullSquareShape, 160}, {3, 172}, {6, 172}, {4, 167}, {5, 167}, {21, 170}, {22, 170}, {1, 176}};
    for (const Case& c : cases) {
        // Tile (5, 10) has its top edge at (80, 160). The full square raises the magma there, and
        // each other shape raises it lower, on its own surface, with shapes in pairs sharing a
        // height.
        MagmaGenerator().spawnAtTile(5, 10, static_cast<terra::SlopeShape>(c.shape));
        const auto& magma = context->instances(ObjectType::GroundMagma);
        ASSERT_EQ(magma.size(), 1u) << c.shape;
        const auto* m = static_cast<amb::Object*>(magma[0]);
        EXPECT_FLOAT_EQ(m->position.x, 80) << c.shape;
        EXPECT_FLOAT_EQ(m->position.y, c.y) << c.shape;
        // Purging leaves the next shape's magma as the only GroundMagma instance.
        context->purge();
    }
}

TEST_F(Magic, AGroundWaveWalksStepsAndDropsAndEndsAtWallsAndCliffs)
{
    // The wave starts on the ground tile (10, 30) of a flat floor and walks right, count 3 every
    // 2 unless told: six steps, raising on the first, third and fifth tiles.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> blocks; // added to the floor
        std::vector<std::pair<int, int>> holes;  // taken out of it
        int count, every, direction;
        std::vector<std::pair<int, int>> raised; // tiles of the magma raised, in order
        int steps;                               // steps taken before the wave ended
    } cases[] = {
        {"flat", {}, {}, 3, 2, 1, {{10, 30}, {12, 30}, {14, 30}}, 6},
        {"flat to the left", {}, {}, 3, 2, 0, {{10, 30}, {8, 30}, {6, 30}}, 6},
        {"one-tile step", {{12, 29}, {13, 29}, {14, 29}, {15, 29}}, {}, 3, 2, 1, {{10, 30}, {12, 29}, {14, 29}}, 6},
        {"two-tile wall", {{12, 29}, {12, 28}}, {}, 3, 2, 1, {{10, 30}}, 3},
        {"one-tile drop", {{13, 31}, {14, 31}, {15, 31}, {16, 31}}, {{13, 30}, {14, 30}, {15, 30}, {16, 30}}, 3, 2, 1,
            {{10, 30}, {12, 30}, {14, 31}}, 6},
        {"cliff", {}, {{12, 30}, {12, 31}}, 3, 2, 1, {{10, 30}}, 3},
        {"every tile", {}, {}, 2, 1, 1, {{10, 30}, {11, 30}}, 2},
        {"no spacing is every tile", {}, {}, 2, 0, 1, {{10, 30}, {11, 30}}, 2},
        {"no raises", {}, {}, 0, 2, 1, {}, 0},
    };
    for (const Case& c : cases) {
        // Rows 30 and 31 make a two-tile-thick floor from column 0 to 40. A hole in row 30 alone
        // leaves a one-tile drop, while the cliff case opens both rows.
        floor(30, 0, 40);
        floor(31, 0, 40);
        for (auto [column, row] : c.blocks)
            put(column, row);
        for (auto [column, row] : c.holes)
            at(column, row).frontId = 0;
        // The wave starts at pixel (163, 483), inside tile (10, 30). It moves 4 pixels a frame, so
        // it crosses a 16-pixel tile every 4 frames.
        const unsigned id = amb::instanceCreate<SpikeSpellDirectionnal>(
            std::make_unique<MagmaGenerator>(), 10 * 16 + 3.f, 30 * 16 + 3.f, 4.f, c.count, c.every, c.direction)
                                ->id();
        std::vector<std::pair<int, int>> raised;
        int taken = 0;
        for (int frame = 0; frame < 100 && exists(id); ++frame) {
            // The magma raised this frame is whatever the instance list gained beyond its earlier
            // size. Its position is turned into a tile by dividing by 16.
            const std::size_t before = context->instances(ObjectType::GroundMagma).size();
            steps(1);
            const auto& magma = context->instances(ObjectType::GroundMagma);
            for (std::size_t i = before; i < magma.size(); ++i) {
                const auto* m = static_cast<amb::Object*>(magma[i]);
                raised.emplace_back(static_cast<int>(m->position.x) / 16, static_cast<int>(m->position.y) / 16);
            }
            // Tiles walked are the frames so far over 4. The wall and cliff cases stop at 3, and
            // the count-0 case at 0.
            taken = (frame + 1) / 4;
        }
        EXPECT_FALSE(exists(id)) << c.name;
        EXPECT_EQ(raised, c.raised) << c.name;
        EXPECT_EQ(taken, c.steps) << c.name;
        context->purge();
        // Clearing rows 27 to 31 removes the floor, the added blocks and the step rows before the
        // next case lays its floor again.
        for (int column = 0; column < 41; ++column)
            for (int row = 27; row < 32; ++row)
                at(column, row).frontId = 0;
    }
}
