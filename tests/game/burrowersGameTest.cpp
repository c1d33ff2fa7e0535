// Worms and the cave monsters in the running game: created by type over a small world, the
// pouncers come down and walk, the spirit drifts, the worms swim in the ground with their bodies
// behind them; all are drawn, die and leave; the game closes with worms alive. A cave brings its
// own monsters to the camera.
#include "gameHarness.h"

#include "collision/rect.h"
#include "game/game.h"
#include "common/objectType.h"
#include "living/damageZone.h"
#include "monsters/createMonster.h"
#include "monsters/pouncer.h"
#include "monsters/sandWorm.h"
#include "monsters/spirit.h"
#include "scene/instanceContext.h"
#include "scene/instanceCreate.h"
#include "terra/world.h"
#include "window/input.h"
#include "window/view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

using hvtest::GameHarness;

namespace {

constexpr float surface = 40 * 16.f; // smallWorld's surface row

int count(int index) { return amb::InstanceContext::getGlobal()->instanceNumber(index); }

} // namespace

TEST(Burrowers, WormsAndCaveMonstersLiveAndDieInTheGameWhichClosesWithWormsAlive)
{
    hvtest::HarnessSetup setup;
    setup.makeWorld = hvtest::smallWorld();
    // Nobody for the monsters to chase.
    setup.withoutPlayer = true;
    GameHarness h(setup);
    ASSERT_TRUE(h.closeWelcome());
    ASSERT_TRUE(h.frame());
    const amb::View& view = h.app().view();
    ASSERT_LT(view.y(), surface - 200);
    ASSERT_GT(view.y() + view.height(), surface + 20);
    const std::vector<hvtest::Pixel> empty = h.readWindow();

    const float left = view.x() + 150;
    auto* sand = static_cast<SandWorm*>(createMonster(10, 0, left, surface + 120, false));
    auto* rock = static_cast<SandWorm*>(createMonster(11, 1, left + 250, surface + 160, false));
    auto* crab = static_cast<Pouncer*>(createMonster(18, 0, left + 450, surface - 120, false));
    auto* crawler = static_cast<Pouncer*>(createMonster(19, 0, left + 550, surface - 120, false));
    auto* ghost = static_cast<Spirit*>(createMonster(20, 0, left + 650, surface - 150, false));
    for (AliveObject* m : std::vector<AliveObject*>{sand, rock, crab, crawler, ghost})
        ASSERT_NE(m, nullptr);
    EXPECT_EQ(count(ObjectType::SandWormPart), 10 + 13);
    const float sandStart = sand->position.x;
    ASSERT_TRUE(h.frames(60));

    // The pouncers stand on the ground; the spirit has appeared (with nobody to chase, far past its
    // first target point, it halts at once).
    for (const Pouncer* p : {crab, crawler})
        EXPECT_EQ(p->boundingBox().y2, surface) << p->kindId();
    EXPECT_NE(ghost->state(), Spirit::Appear);
    // The worms swim on with their bodies strung out behind them.
    EXPECT_NE(sand->position.x, sandStart);
    for (const SandWorm* w : {sand, rock}) {
        const std::vector<WormBasePart*> parts = w->liveParts();
        ASSERT_FALSE(parts.empty());
        // The segment keeps 10 px from its head; the head may have swum on by one step since.
        EXPECT_NEAR(std::hypot(parts[0]->position.x - w->position.x, parts[0]->position.y - w->position.y), 10.f, 10.f);
    }
    const std::vector<hvtest::Pixel> shown = h.readWindow();
    for (const AliveObject* m : std::vector<const AliveObject*>{crab, crawler, ghost}) {
        const amb::Rect box = m->boundingBox();
        EXPECT_GT(hvtest::changedAround(h, empty, shown, (box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2, 16), 20)
            << "drawn where it is: " << m->kindId();
    }

    // A hit on the sand worm's tail kills it whole; the others die by their own life.
    WormBasePart* tail = sand->liveParts().back();
    static const amb::Rect small(-4, -4, 4, 4);
    auto* zone = amb::instanceCreate<DamageZone>(tail->position.x, tail->position.y, tail->position.x, tail->position.y,
        0.f, 0.f, &small, DamageRecord(0, 100000, 0, 0), true, 16u, 0.f, -1.f);
    zone->setLineOfSight(false);
    ASSERT_TRUE(zone->hitTargets());
    zone->instanceDestroy();
    EXPECT_FALSE(sand->isAlive());
    for (AliveObject* m : std::vector<AliveObject*>{rock, crab, crawler, ghost})
        m->loseLife(m->life);
    const int souls = count(ObjectType::Soul);
    EXPECT_GE(souls, 5);
    for (int i = 0; i < 200 &&
         count(ObjectType::SandWorm) + count(ObjectType::SandWormPart) + count(ObjectType::Headcrab) +
                 count(ObjectType::Wesh) + count(ObjectType::Spirit) >
             0;
         ++i)
        ASSERT_TRUE(h.frame());
    for (int index :
        {ObjectType::SandWorm, ObjectType::SandWormPart, ObjectType::Headcrab, ObjectType::Wesh, ObjectType::Spirit})
        EXPECT_EQ(count(index), 0) << index;

    // New worms, one of them in the air and drawn there with its body; the game closes with them
    // alive.
    const std::vector<hvtest::Pixel> before = h.readWindow();
    createMonster(10, 2, left, surface + 100, false);
    auto* flying = static_cast<SandWorm*>(createMonster(11, 0, left + 300, surface - 250, false));
    createMonster(20, 0, left + 400, surface - 100, false);
    ASSERT_TRUE(h.frames(3));
    const std::vector<hvtest::Pixel> air = h.readWindow();
    EXPECT_TRUE(flying->outOfGround);
    EXPECT_GT(hvtest::changedAround(h, before, air, flying->position.x, flying->position.y, 12), 20);
    const WormBasePart* last = flying->liveParts().back();
    EXPECT_GT(hvtest::changedAround(h, before, air, last->position.x, last->position.y, 8), 10);
    ASSERT_TRUE(h.frames(20));
    EXPECT_EQ(count(ObjectType::SandWormPart), 16 + 10);
}

TEST(Burrowers, TheMiddleCavesBringTheirOwnMonstersAroundTheCamera)
{
    hvtest::HarnessSetup setup;
    // A hollow from row 50 to 115 across the world, over the middle caves.
    setup.makeWorld = [](terra::World& world, terra::RegionGrid& grid) {
        hvtest::smallWorld()(world, grid);
        for (int row = 50; row < 116; ++row)
            for (int column = 0; column < world.columns(); ++column)
                world.tileAt(column, row).frontId = 0;
    };
    // No player: the arrow keys steer the view.
    setup.withoutPlayer = true;
    GameHarness h(setup);
    ASSERT_TRUE(h.closeWelcome());
    const amb::View& view = h.app().view();
    // Down into the hollow, east of the mountains.
    h.keyDown(amb::vk_right);
    for (int i = 0; i < 300 && view.x() + view.width() / 2 < 2000; ++i)
        ASSERT_TRUE(h.frame());
    h.keyUp(amb::vk_right);
    h.keyDown(amb::vk_down);
    for (int i = 0; i < 200 && (hvtest::biomeKindInView(view) != 6 || view.y() + view.height() / 2 < 1300); ++i)
        ASSERT_TRUE(h.frame());
    h.keyUp(amb::vk_down);
    ASSERT_EQ(hvtest::biomeKindInView(view), 6) << view.x() << ", " << view.y();

    // The camera sways within the cave: its movement buys the cave's monsters.
    SpawnQueue& queue = h.app().game().spawner().queue();
    std::set<int> types;
    std::vector<SpawnQueue::Tracked> ours;
    for (int i = 0; i < 2400 && ours.size() < 2; ++i) {
        const std::size_t before = queue.trackedCount();
        ASSERT_TRUE(hvtest::swayFrame(h, i));
        if (queue.trackedCount() > before) {
            const SpawnQueue::Tracked& t = queue.tracked().back();
            types.insert(t.type);
            if (t.type == 19 || t.type == 20)
                ours.push_back(t);
        }
    }
    h.keyUp(amb::vk_right);
    h.keyUp(amb::vk_left);
    for (int type : types)
        EXPECT_TRUE(type == 20 || type == 19 || type == 17 || type == 4) << type;
    ASSERT_FALSE(ours.empty()) << "a crawler or a spirit came";
    // Those still around live on in the cave.
    ASSERT_TRUE(h.frames(60));
    int alive = 0;
    for (const SpawnQueue::Tracked& t : ours) {
        if (!amb::InstanceContext::getGlobal()->instanceExists(t.id))
            continue;
        EXPECT_TRUE(t.monster->isAlive());
        ++alive;
        if (t.type == 19) {
            EXPECT_EQ(t.monster->boundingBox().y2, 116 * 16.f) << "on the cave floor";
        }
    }
    EXPECT_GE(alive, 1);
}
