// Monsters in the running game: created by type over a small world, they step, come down to the
// ground and are drawn; F12 reloads their sounds; the game closes with monsters and their damage
// zones alive.
#include "gameHarness.h"

#include "assets_api/monsterDefinition.h"
#include "collision/rect.h"
#include "game/game.h"
#include "living/damageZone.h"
#include "common/objectType.h"
#include "living/character.h"
#include "living/soul.h"
#include "monsters/createMonster.h"
#include "monsters/monster.h"
#include "monsters/eagle.h"
#include "monsters/unique/slime.h"
#include "scene/instanceContext.h"
#include "scene/instanceCreate.h"
#include "window/input.h"
#include "window/view.h"
#include "window/window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using hvtest::GameHarness;

namespace {

constexpr float surface = 40 * 16.f; // smallWorld's surface row

} // namespace

TEST(Monsters, CreatedInTheWorldTheyStepComeDownAndAreDrawn)
{
    hvtest::HarnessSetup setup;
    setup.makeWorld = hvtest::smallWorld();
    GameHarness h(setup);
    ASSERT_TRUE(h.closeWelcome());
    ASSERT_TRUE(h.frame());
    const amb::View& view = h.app().view();
    ASSERT_LT(view.y(), surface - 200);
    ASSERT_GT(view.y() + view.height(), surface + 20);
    const std::vector<hvtest::Pixel> empty = h.readWindow();

    const float left = view.x() + 150;
    struct Made {
        int type;
        AliveObject* monster;
    };
    std::vector<Made> made;
    for (int type : {1, 2, 3, 4, 0, 16, 17, 7, 8, 9, 15}) {
        const float x = left + static_cast<float>(made.size()) * 64;
        made.push_back({type, createMonster(static_cast<std::uint16_t>(type), 0, x, surface - 150, false)});
        ASSERT_NE(made.back().monster, nullptr) << type;
    }
    ASSERT_TRUE(h.frames(90));

    const std::vector<hvtest::Pixel> shown = h.readWindow();
    for (const Made& m : made) {
        SCOPED_TRACE(m.type);
        const amb::Rect box = m.monster->boundingBox();
        EXPECT_LE(box.y2, surface) << "never inside the ground";
        EXPECT_GT(hvtest::changedAround(h, empty, shown, (box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2, 24), 20)
            << "drawn where it is";
    }
    // The walkers are on the ground: the slimes hop (resting between hops), the eagle stands.
    for (const Made& m : made) {
        if (m.type < 1 || m.type > 4)
            continue;
        auto* slime = static_cast<Slime*>(m.monster);
        for (int i = 0; i < 200 && slime->state() != Slime::JumpEnd; ++i)
            ASSERT_TRUE(h.frame());
        EXPECT_EQ(slime->boundingBox().y2, surface) << m.type;
    }
    EXPECT_EQ(static_cast<Eagle*>(made.back().monster)->state(), Eagle::Perched);
    EXPECT_EQ(made.back().monster->position.y, surface);

    // F12 reloads the monsters' sounds first.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(h.tap(amb::vk_f12));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Reload Sounds\n"), std::string::npos);

    // A lasting zone over them all, then the game closes with monsters and zones alive.
    static const amb::Rect wide(-2000, -2000, 2000, 2000);
    amb::instanceCreate<DamageZone>(
        left, surface - 100, left, surface - 100, 0.f, 0.f, &wide, DamageRecord(0, 1, 0, 0), true, 16u, 0.f, 1000.f);
    ASSERT_TRUE(h.frames(3));
}

TEST(Monsters, ColourVariantsAreDrawnWithTheirOwnPaletteRows)
{
    hvtest::HarnessSetup setup;
    setup.makeWorld = hvtest::smallWorld();
    GameHarness h(setup);
    ASSERT_TRUE(h.closeWelcome());
    const amb::View& view = h.app().view();
    // Held still, side by side in open air, each kind twice over.
    toggleLivingObjectsFrozen();
    const int kinds[] = {1, 2, 3, 4, 16, 17, 7, 8, 9};
    std::vector<AliveObject*> first, second;
    const float top = surface - 260;
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        const float x = view.x() + 64 + 96 * static_cast<float>(i);
        first.push_back(createMonster(static_cast<std::uint16_t>(kinds[i]), 0, x, top, false));
        second.push_back(createMonster(static_cast<std::uint16_t>(kinds[i]), 0, x, top + 96, false));
    }
    ASSERT_TRUE(AliveObject::paletteShaderLinked());
    ASSERT_TRUE(h.frame());
    // The world alone: the sky behind it changes with the height.
    const std::vector<hvtest::Pixel> picture = h.readWorld();
    toggleLivingObjectsFrozen();
    const int w = h.app().window().width();
    // The pixels of a 40 x 40 square about a monster's box centre.
    auto patch = [&](const AliveObject* m) {
        const amb::Rect b = m->boundingBox();
        const int cx = static_cast<int>((b.x1 + b.x2) / 2 - view.x()),
                  cy = static_cast<int>((b.y1 + b.y2) / 2 - view.y());
        std::vector<hvtest::Pixel> p;
        for (int y = cy - 20; y < cy + 20; ++y)
            for (int x = cx - 20; x < cx + 20; ++x)
                p.push_back(picture[static_cast<std::size_t>(y * w + x)]);
        return p;
    };
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(kinds[i]);
        EXPECT_TRUE(patch(first[i]) == patch(second[i])) << "one kind, one look";
        // The next kind of the same class looks different.
        if (i + 1 < std::size(kinds) && first[i]->objectIndex() == first[i + 1]->objectIndex()) {
            EXPECT_TRUE(patch(first[i]) != patch(first[i + 1])) << "unlike kind " << kinds[i + 1];
        }
    }
}

// A monster both poisoned and burned that dies of them drops its souls and its loot once: the burn
// later in the list no longer reaches it once it is dead.
TEST(Monsters, APoisonedAndBurnedMonsterDyingOfThemDropsItsSoulsAndLootOnce)
{
    hvtest::HarnessSetup setup;
    setup.makeWorld = hvtest::smallWorld();
    GameHarness h(setup);
    ASSERT_TRUE(h.closeWelcome());
    const Character* player = h.app().game().player();
    ASSERT_NE(player, nullptr);
    // Far enough from the player that none of its souls are picked up.
    auto* zombi = dynamic_cast<Monster*>(createMonster(5, 3, player->position.x - 700, surface - 80, false));
    ASSERT_NE(zombi, nullptr);
    const Alteration* giant = zombi->find(Alter::GiantBonus);
    const int souls = (giant ? static_cast<int>(giant->value() * 1.5f) : 1) * zombi->souls();
    ASSERT_GT(souls, 0);
    const std::size_t lootEntries = zombi->definition().drops.size();
    zombi->add(Alteration(Alter::Poisoned, 6, 600));
    zombi->add(Alteration(Alter::Burned, 6, 600));
    zombi->life = 0.05f;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(h.frames(3));
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(zombi->isAlive());
    amb::InstanceContext& context = *amb::InstanceContext::getGlobal();
    int lying = 0;
    for (amb::ObjectBase* o : context.instances(ObjectType::Soul))
        lying += dynamic_cast<Soul*>(o)->amount;
    EXPECT_EQ(lying, souls);
    EXPECT_LE(context.instances(ObjectType::DroppedItem).size(), lootEntries) << "one roll per loot entry";
}
