// The desert's and the mountains' walkers and the lava golem in the running game: steered into a
// zone, the view brings its landscape and the spawner that zone's own monsters, scorpions in the
// desert and yetis in the mountains, which walk on the ground and are drawn where they stand; a
// golem shoots its magma ball at a foe in range, and its ground attack sends magma along the
// ground to the player.
#include "gameHarness.h"
#include "standingFoe.h"

#include "game/game.h"
#include "common/objectType.h"
#include "living/aliveObject.h"
#include "living/character.h"
#include "living/bullet.h"
#include "monsters/createMonster.h"
#include "monsters/prowler.h"
#include "monsters/unique/golem.h"
#include "scene/instanceContext.h"
#include "scene/instanceCreate.h"
#include "window/input.h"
#include "window/view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr float surface = 40 * 16.f; // smallWorld's surface row

struct Zone {
    int kind;
    float across; // where the zone's surface lies, as a fraction of the world's width
    std::uint16_t walker;
    std::set<int> own;  // every type the zone's spawner may bring
    std::uint16_t worm; // built and tested with its own class; its requests are dropped here
};

bool alive(unsigned id) { return amb::InstanceContext::getGlobal()->instanceExists(id); }

// Steers the view into the zone, waits for its landscape, sways the camera until the spawner has
// brought the zone's walker, then watches that walker in view.
void playZone(const Zone& zone)
{
    hvtest::HarnessSetup setup;
    // Wide enough that the walker never reaches the world's edge, past which nothing holds it.
    setup.makeWorld = hvtest::smallWorld(4);
    // No player: the arrow keys steer the view.
    setup.withoutPlayer = true;
    hvtest::GameHarness h(setup);
    ASSERT_TRUE(h.closeWelcome());
    Game& game = h.app().game();
    amb::View& view = h.app().view();
    game.time().setDayFraction(0.5f);
    auto kindInView = [&] { return hvtest::biomeKindInView(view); };
    // Across to the zone, then up into its band above the surface.
    const float goal = static_cast<float>(game.world().columns()) * 16.f * zone.across;
    const int across = view.x() + view.width() / 2 < goal ? amb::vk_right : amb::vk_left;
    h.keyDown(across);
    for (int i = 0; i < 400 && (view.x() + view.width() / 2 < goal) == (across == amb::vk_right); ++i)
        ASSERT_TRUE(h.frame());
    h.keyUp(across);
    h.keyDown(amb::vk_up);
    for (int i = 0; i < 100 && kindInView() != zone.kind; ++i)
        ASSERT_TRUE(h.frame());
    h.keyUp(amb::vk_up);
    ASSERT_EQ(kindInView(), zone.kind) << view.x() << ", " << view.y();

    for (int i = 0; i < 120 && (game.sky().isTransitioning() || game.sky().currentZone() != zone.kind); ++i)
        ASSERT_TRUE(h.frame());
    EXPECT_EQ(game.sky().currentZone(), zone.kind) << "the zone's landscape";

    // The camera sways within the zone: its movement buys the zone's monsters.
    SpawnQueue& queue = game.spawner().queue();
    Prowler* walker = nullptr;
    for (int i = 0; i < 3000 && !walker; ++i) {
        if (queue.size() > 0 && queue.front().type == zone.worm)
            queue.popAll();
        ASSERT_TRUE(hvtest::swayFrame(h, i));
        ASSERT_EQ(kindInView(), zone.kind);
        for (const SpawnQueue::Tracked& t : queue.tracked()) {
            EXPECT_TRUE(zone.own.count(t.type)) << t.type;
            if (t.type == zone.walker && alive(t.id))
                walker = dynamic_cast<Prowler*>(t.monster);
        }
    }
    h.keyUp(amb::vk_left);
    h.keyUp(amb::vk_right);
    ASSERT_NE(walker, nullptr) << "the zone's walker came";
    EXPECT_EQ(walker->kindId(), zone.walker);

    // Held in view, it comes down onto the ground and walks or rests there.
    auto centreOn = [&](const amb::Rect& box) {
        view.setView((box.x1 + box.x2) / 2 - view.width() / 2, (box.y1 + box.y2) / 2 - view.height() / 2, view.width(),
            view.height());
    };
    const unsigned id = walker->id();
    const float startX = walker->position.x;
    float travelled = 0;
    for (int i = 0; i < 240 && alive(id); ++i) {
        centreOn(walker->boundingBox());
        ASSERT_TRUE(game.update(1.f));
        travelled = std::max(travelled, std::abs(walker->position.x - startX));
    }
    ASSERT_TRUE(alive(id));
    EXPECT_EQ(walker->boundingBox().y2, surface) << "on the ground";
    EXPECT_GT(travelled, 20.f) << "it walked";
    EXPECT_LE(walker->state(), Prowler::Walk) << "no foe, so no attack";

    const amb::Rect box = walker->boundingBox();
    centreOn(box);
    const std::vector<hvtest::Pixel> shown = h.drawPasses();
    walker->instanceDestroy();
    ASSERT_TRUE(game.update(1.f));
    centreOn(box);
    const std::vector<hvtest::Pixel> gone = h.drawPasses();
    EXPECT_GT(hvtest::changedAround(h, gone, shown, (box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2, 16), 20)
        << "drawn where it stands";
}

} // namespace

TEST(Bestiary, TheDesertUnderTheViewBringsItsLandscapeAndItsScorpions) { playZone({4, 0.8f, 12, {2, 8, 10, 12}, 10}); }

TEST(Bestiary, TheMountainsUnderTheViewBringTheirLandscapeAndTheirYetis) { playZone({3, 0.26f, 14, {11, 14, 15}, 11}); }

TEST(Bestiary, AGolemShootsItsMagmaBallAtAFoeInRangeAndHitsIt)
{
    hvtest::HarnessSetup setup;
    setup.makeWorld = hvtest::smallWorld();
    // The standing foe is the golem's only target.
    setup.withoutPlayer = true;
    hvtest::GameHarness h(setup);
    ASSERT_TRUE(h.closeWelcome());
    ASSERT_TRUE(h.frame());
    const amb::View& view = h.app().view();
    const float x = view.x() + view.width() / 2 - 150;
    auto* golem = static_cast<GolemHell*>(createMonster(23, 0, x, surface - 100, false));
    ASSERT_NE(golem, nullptr);
    // Two hundred pixels right of the golem's centre, standing on the ground.
    auto* foe = amb::instanceCreate<hvtest::StandingFoe>(x + 24 + 200 - 10, surface - 40, 1000.f);
    bool shot = false;
    for (int i = 0; i < 300 && foe->life == 1000; ++i) {
        ASSERT_TRUE(h.frame());
        shot = shot || golem->state() == GolemHell::Shoot;
        // Held in range whatever the golem does.
        foe->position.x = golem->position.x + 24 + 200 - 10;
    }
    EXPECT_TRUE(shot);
    EXPECT_LT(foe->life, 1000) << "the ball hit";
    EXPECT_EQ(golem->boundingBox().y2, surface);
    // The game closes with the golem, its foe and the ball's remains alive.
    ASSERT_TRUE(h.frames(3));
}

TEST(Bestiary, AGolemsGroundAttackRaisesMagmaAlongTheGroundThatBurnsThePlayer)
{
    hvtest::HarnessSetup setup;
    setup.makeWorld = hvtest::smallWorld();
    hvtest::GameHarness h(setup);
    ASSERT_TRUE(h.closeWelcome());
    ASSERT_TRUE(h.frames(5));
    Character* player = h.app().game().player();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->boundingBox().y2, surface);
    const amb::Rect p = player->boundingBox();
    // Close enough for the wave, too far for the blow: it stands and raises waves.
    auto* golem = static_cast<GolemHell*>(createMonster(23, 0, (p.x1 + p.x2) / 2 - 110 - 24, surface - 64, false));
    const float life = player->life;
    bool wave = false, magma = false, blow = false;
    const amb::InstanceContext& context = *amb::InstanceContext::getGlobal();
    for (int i = 0; i < 300 && player->life == life; ++i) {
        ASSERT_TRUE(h.frame());
        wave = wave || context.instanceNumber(ObjectType::SpikeSpellDirectionnal) > 0;
        magma = magma || context.instanceNumber(ObjectType::GroundMagma) > 0;
        blow = blow || golem->state() == Zombi::Attack || golem->state() == GolemHell::Shoot;
    }
    EXPECT_TRUE(wave);
    EXPECT_TRUE(magma);
    EXPECT_FALSE(blow) << "only the magma reached the player";
    EXPECT_LT(player->life, life) << "the magma burned the player";
    ASSERT_TRUE(h.frames(3));
}
