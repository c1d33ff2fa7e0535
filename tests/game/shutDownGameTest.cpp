// Closing the game with every kind of object alive at once: trees, a chest, worms, a zombi, a
// boomerang in flight, an explosion, a sonic wave, debris and fire. The address and leak
// sanitizers watch the shut-down that ends the case.
#include "gameHarness.h"

#include "assets_api/assetRegistry.h"
#include "assets_api/monsterType.h"
#include "game/game.h"
#include "common/objectType.h"
#include "living/boomerang.h"
#include "living/character.h"
#include "living/chest.h"
#include "living/effects/explosion.h"
#include "living/effects/fireEffects.h"
#include "living/effects/simpleParticles.h"
#include "living/effects/sonicWave.h"
#include "living/tree.h"
#include "monsters/createMonster.h"
#include "scene/instanceContext.h"
#include "scene/instanceCreate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

int count(int index) { return amb::InstanceContext::getGlobal()->instanceNumber(index); }

// Threads of the process named like the software GL driver's workers.
int driverThreads()
{
    int n = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        n += name.rfind("llvmpipe", 0) == 0 ? 1 : 0;
    }
    return n;
}

} // namespace

TEST(ShutDown, TheGameClosesCleanlyWithEveryKindOfObjectAlive)
{
    hvtest::HarnessSetup setup;
    setup.makeWorld = hvtest::smallWorld();
    hvtest::GameHarness h(setup);
    ASSERT_TRUE(h.closeWelcome());
    ASSERT_TRUE(h.frames(5));
    Character* p = h.app().game().player();
    ASSERT_NE(p, nullptr);
    const float x = p->position.x, feet = p->position.y + 48;

    amb::instanceCreate<TreePlain>(std::floor((x - 200) / 16) * 16, feet - 16, 5, 5, 0);
    amb::instanceCreate<Chest>(std::floor((x + 160) / 16) * 16, feet - 32, assetIdFromName("hv_deco_chest_wood").index);
    ASSERT_NE(createMonster(10, 1, x + 300, feet + 120, false), nullptr);
    ASSERT_NE(createMonster(monsterTypeFromName("hv_monster_zombi"), 0, x - 300, feet - 60, false), nullptr);
    p->m_boomerangsOut[0] += 1;
    amb::instanceCreate<Boomerang>(
        x, feet - 30, assetIdFromName("hv_boomerang_wood").index, 0.f, p, &p->m_boomerangsOut[0]);
    amb::instanceCreate<Explosion>(x + 100, feet - 100, 64.f);
    amb::instanceCreate<SonicWave>(x - 100, feet - 100);
    for (int i = 0; i < 20; ++i) {
        SimpleParticles::instance().add(x, feet - 40, static_cast<float>(i % 5) - 2.f, -3.f, 0x8040FFu);
        FireEffects::instance().emit(x + 50, feet - 20, 1.f);
    }
    ASSERT_TRUE(h.frames(3));

    for (int index : {ObjectType::TreePlain, ObjectType::Decoration, ObjectType::SandWorm, ObjectType::SandWormPart,
             ObjectType::Zombi, ObjectType::Boomerang, ObjectType::SonicWave})
        EXPECT_GT(count(index), 0) << index;
    EXPECT_EQ(p->m_boomerangsOut[0], 1) << "still in flight";
}

// The leak check at exit stops every thread; one ending under it can crash its tracer. The GL
// driver's workers are joined by the shut-down, not left to the process's end.
TEST(ShutDown, TheDriversThreadsEndWithTheShutDown)
{
    hvtest::HarnessSetup setup;
    setup.makeWorld = hvtest::smallWorld();
    {
        hvtest::GameHarness h(setup);
        ASSERT_TRUE(h.closeWelcome());
        ASSERT_TRUE(h.frames(2));
        ASSERT_GT(driverThreads(), 0) << "the run draws with llvmpipe (LIBGL_ALWAYS_SOFTWARE, GALLIUM_DRIVER)";
    }
    EXPECT_EQ(driverThreads(), 0);
}
