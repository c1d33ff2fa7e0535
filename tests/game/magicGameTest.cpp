// Magic in the running game: a spell bullet cast by a living object flies, sheds fire that is drawn
// and hurts the monster in its line; a ground wave raises magma along the ground that is drawn and
// burns what stands on it.
#include "gameHarness.h"

#include "game/game.h"
#include "common/objectType.h"
#include "living/aliveObject.h"
#include "magic/groundMagma.h"
#include "magic/magicBullet.h"
#include "magic/spellList.h"
#include "magic/spikeSpell.h"
#include "scene/instanceContext.h"
#include "scene/instanceCreate.h"
#include "window/view.h"

#include <gtest/gtest.h>

#include <memory>

using hvtest::GameHarness;

namespace {

// Tiles are 16 units, so the ground lies at 40 * 16 = 640 units; bodies are placed 40 above it so
// their 40-high boxes stand on it.
constexpr int surfaceRow = 40; // smallWorld's

// A box that stands still, of the given team, aiming right from its centre.
class Body : public AliveObject {
public:
    // DynamicObject is initialised here directly, which the language allows only for a virtual
    // base; it gets the address of m_box as the body's box.
    Body(float x, float y, std::uint32_t team) : terra::DynamicObject(x, y, ObjectType::Skeleton, &m_box), m_team(team)
    {
        // Both start at their maxima, so the cast can pay its cost and one 10-damage hit leaves
        // exactly 90 life.
        life = 100;
        stamina = 100;
    }

    float baseMaxLife() const override { return 100; }
    float baseMaxStamina() const override { return 100; }
    std::uint32_t team() const override { return m_team; }
    // Without knockback a hit body stays where it was placed, so positions computed from x stay
    // valid.
    bool canBeKnockedBack() const override { return false; }
    // Counting hurts lets the tests check that the monster is hit once and the caster never.
    void onHurt() override { ++hurts; }

    int hurts = 0;

private:
    // A 20-wide box puts the centre 10 right of x, where the test expects the bullet to start.
    amb::Rect m_box{0, 0, 20, 40};
    std::uint32_t m_team;
};

amb::InstanceContext& scene() { return *amb::InstanceContext::getGlobal(); }

} // namespace

TEST(Magic, ACastSpellBulletFliesShedsDrawnFireAndHurtsTheMonsterInItsLine)
{
    hvtest::HarnessSetup setup;
    setup.makeWorld = hvtest::smallWorld();
    GameHarness h(setup);
    ASSERT_TRUE(h.closeWelcome());
    ASSERT_TRUE(h.frame());
    const amb::View& view = h.app().view();
    const float y = surfaceRow * 16.f - 40;
    // The ground must lie inside the view, or nothing drawn near it could be read back from the
    // window.
    ASSERT_GT(view.y() + view.height(), surfaceRow * 16.f);
    const float x = view.x() + 100;
    auto* caster = amb::instanceCreate<Body>(x, y, 1u);
    // Teams 1 and 16 differ, so the monster counts as a target for the caster's bullet.
    auto* monster = amb::instanceCreate<Body>(x + 240, y, 16u);

    auto list = std::make_shared<SpellList>();
    auto spell = std::make_unique<SpellBullet>();
    spell->damage.elemental[0] = 10;
    spell->life = 200;
    spell->size = 2;
    spell->motionParameters = {0};
    spell->patternParameters = {4};
    // The reference is taken before the move; moving the unique_ptr into the list keeps the same
    // object, so it stays valid.
    SpellBullet& bullet = *spell;
    list->spells.push_back(std::move(spell));
    // Read before casting, so the stamina check compares against the cost the cast paid.
    const float cost = bullet.cost();

    const std::vector<hvtest::Pixel> before = h.readWindow();
    ASSERT_TRUE(bullet.cast(list, *caster));
    EXPECT_FLOAT_EQ(caster->stamina, 100 - cost);
    ASSERT_EQ(scene().instanceNumber(ObjectType::MagicBullet), 1);
    auto* shot = dynamic_cast<MagicBullet*>(scene().instances(ObjectType::MagicBullet)[0]);
    const unsigned shotId = shot->id();
    list.reset(); // the bullet keeps its spell alive

    ASSERT_TRUE(h.frames(20));
    ASSERT_TRUE(scene().instanceExists(shotId));
    // Twenty frames at four pixels a frame: 80 past the caster's centre at x + 10.
    EXPECT_NEAR(shot->position.x, x + 10 + 80, 1) << "four pixels a frame from the caster's centre";
    EXPECT_GT(hvtest::changedAround(h, before, h.readWindow(), shot->position.x - 12, shot->position.y, 12), 4)
        << "its fire is drawn behind it";

    // The monster is 240 to the right, so the loop allows enough frames for the bullet to reach it
    // and end.
    for (int i = 0; i < 60 && scene().instanceExists(shotId); ++i)
        ASSERT_TRUE(h.frame());
    EXPECT_FALSE(scene().instanceExists(shotId));
    EXPECT_EQ(monster->hurts, 1);
    EXPECT_FLOAT_EQ(monster->life, 90);
    EXPECT_EQ(caster->hurts, 0);
}

TEST(Magic, AGroundWaveRaisesDrawnMagmaThatBurnsWhatStandsOnTheGround)
{
    hvtest::HarnessSetup setup;
    setup.makeWorld = hvtest::smallWorld();
    GameHarness h(setup);
    ASSERT_TRUE(h.closeWelcome());
    ASSERT_TRUE(h.frame());
    const amb::View& view = h.app().view();
    const int column = static_cast<int>(view.x() / 16) + 8;
    const float ground = surfaceRow * 16.f;
    // Four tiles right of where the wave starts, so magma is raised under it within the wave's
    // steps.
    auto* player = amb::instanceCreate<Body>(column * 16.f + 4 * 16, ground - 40, 1u);

    const std::vector<hvtest::Pixel> before = h.readWindow();
    // Placed two units inside the tile; the first burst is expected at the tile's corner (column *
    // 16, ground).
    const unsigned wave = amb::instanceCreate<SpikeSpellDirectionnal>(
        std::make_unique<MagmaGenerator>(), column * 16.f + 2, ground + 2, 3.f, 4, 2, 1)
                              ->id();
    ASSERT_TRUE(h.frames(3));
    ASSERT_EQ(scene().instanceNumber(ObjectType::GroundMagma), 1);
    auto* first = dynamic_cast<GroundMagma*>(scene().instances(ObjectType::GroundMagma)[0]);
    EXPECT_FLOAT_EQ(first->position.x, column * 16.f);
    EXPECT_FLOAT_EQ(first->position.y, ground);
    ASSERT_TRUE(h.frames(10));
    EXPECT_GT(hvtest::changedAround(h, before, h.readWindow(), first->position.x + 8, ground - 12, 10), 4)
        << "the magma is drawn on the ground";

    ASSERT_TRUE(h.frames(20));
    EXPECT_FALSE(scene().instanceExists(wave)) << "eight steps of three frames";
    EXPECT_EQ(scene().instanceNumber(ObjectType::GroundMagma), 4);
    EXPECT_GE(player->hurts, 1) << "the magma raised under it burns it";
    EXPECT_LT(player->life, 100);
    // Sixty more frames go past each burst's 46-frame life, so none remain.
    ASSERT_TRUE(h.frames(60));
    EXPECT_EQ(scene().instanceNumber(ObjectType::GroundMagma), 0) << "each burst lasts 46 frames";
}
