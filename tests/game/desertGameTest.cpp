// The desert in the running game: steered there, the view brings the desert's landscape, and the
// spawner brings the desert's own walkers, scorpions among them, which walk on the sand and are
// drawn where they stand.
#include "gameHarness.h"

#include "assets_api/biomeDefinition.h"
#include "assets_api/staticContainer.h"
#include "game/game.h"
#include "monsters/unique/scorpion.h"
#include "scene/instanceContext.h"
#include "window/input.h"
#include "window/view.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr float surface = 40 * 16.f; // smallWorld's surface row

} // namespace

TEST(Desert, UnderTheViewItBringsItsLandscapeAndItsScorpions)
{
    hvtest::HarnessSetup setup;
    setup.makeWorld = hvtest::smallWorld();
    hvtest::GameHarness h(setup);
    ASSERT_TRUE(h.closeWelcome());
    Game& game = h.app().game();
    amb::View& view = h.app().view();
    game.time().setDayFraction(0.5f);
    auto kindInView = [&] {
        const int biome = biomeIndexAt(view.x() + view.width() / 2, view.y() + view.height() / 2);
        return biome < 0 ? -1 : static_cast<int>(StaticContainer<BiomeDefinition>::_elements[std::size_t(biome)].kind);
    };
    // East into the sand, then up into the desert's band above the surface.
    const float east = static_cast<float>(game.world().columns()) * 16.f * 0.8f;
    h.keyDown(amb::vk_right);
    for (int i = 0; i < 400 && view.x() + view.width() / 2 < east; ++i)
        ASSERT_TRUE(h.frame());
    h.keyUp(amb::vk_right);
    h.keyDown(amb::vk_up);
    for (int i = 0; i < 100 && kindInView() != 4; ++i)
        ASSERT_TRUE(h.frame());
    h.keyUp(amb::vk_up);
    ASSERT_EQ(kindInView(), 4) << view.x() << ", " << view.y();

    for (int i = 0; i < 120 && (game.sky().isTransitioning() || game.sky().currentZone() != 4); ++i)
        ASSERT_TRUE(h.frame());
    EXPECT_EQ(game.sky().currentZone(), 4) << "the desert's landscape";

    // The camera sways within the desert: its movement buys the desert's monsters.
    SpawnQueue& queue = game.spawner().queue();
    Scorpion* scorpion = nullptr;
    for (int i = 0; i < 3000 && !scorpion; ++i) {
        const int key = (i / 16) % 2 == 0 ? amb::vk_left : amb::vk_right;
        if (i % 16 == 0) {
            h.keyUp(key == amb::vk_right ? amb::vk_left : amb::vk_right);
            h.keyDown(key);
        }
        // The worms are built and tested with their own class; here the walkers are looked at.
        if (queue.size() > 0 && queue.front().type == 10)
            queue.popAll();
        ASSERT_TRUE(h.frame());
        ASSERT_EQ(kindInView(), 4);
        for (const SpawnQueue::Tracked& t : queue.tracked()) {
            EXPECT_TRUE(t.type == 2 || t.type == 8 || t.type == 10 || t.type == 12) << t.type;
            if (t.type == 12 && amb::InstanceContext::getGlobal()->instanceExists(t.id))
                scorpion = dynamic_cast<Scorpion*>(t.monster);
        }
    }
    h.keyUp(amb::vk_left);
    h.keyUp(amb::vk_right);
    ASSERT_NE(scorpion, nullptr) << "a scorpion came";

    // Held in view, it comes down onto the sand and walks or rests there.
    auto centreOn = [&](const amb::Rect& box) {
        view.setView((box.x1 + box.x2) / 2 - view.width() / 2, (box.y1 + box.y2) / 2 - view.height() / 2, view.width(),
            view.height());
    };
    const unsigned id = scorpion->id();
    const float startX = scorpion->position.x;
    float travelled = 0;
    for (int i = 0; i < 240 && amb::InstanceContext::getGlobal()->instanceExists(id); ++i) {
        centreOn(scorpion->boundingBox());
        ASSERT_TRUE(game.update(1.f));
        travelled = std::max(travelled, std::abs(scorpion->position.x - startX));
    }
    ASSERT_TRUE(amb::InstanceContext::getGlobal()->instanceExists(id));
    EXPECT_EQ(scorpion->boundingBox().y2, surface) << "on the ground";
    EXPECT_GT(travelled, 20.f) << "it walked";
    EXPECT_LE(scorpion->state(), Prowler::Walk) << "no foe, so no attack";

    const amb::Rect box = scorpion->boundingBox();
    centreOn(box);
    const std::vector<hvtest::Pixel> shown = h.drawPasses();
    scorpion->instanceDestroy();
    ASSERT_TRUE(game.update(1.f));
    centreOn(box);
    const std::vector<hvtest::Pixel> gone = h.drawPasses();
    EXPECT_GT(hvtest::changedAround(h, gone, shown, (box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2, 16), 20)
        << "drawn where it stands";
}
