// The monster spawner in the running game: at night on the plains, with the camera moving, the
// budget buys zombis and wisps up to the night's limit and no more; a new day empties the queue
// and the budget; the game closes with the spawned monsters alive.
#include "gameHarness.h"

#include "game/game.h"
#include "living/aliveObject.h"
#include "scene/instanceContext.h"
#include "window/input.h"
#include "window/view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

TEST(Spawner, AtNightOnThePlainsMonstersComeWithinTheBudgetAndTheLimit)
{
    hvtest::HarnessSetup setup;
    setup.makeWorld = hvtest::smallWorld();
    // The camera is steered by the arrow keys.
    setup.withoutPlayer = true;
    hvtest::GameHarness h(setup);
    ASSERT_TRUE(h.closeWelcome());
    Game& game = h.app().game();
    const amb::View& view = h.app().view();
    // The third night: two at a time. The queue still holds the day's request until it is met.
    game.time().setDayCount(2);
    game.time().setDayFraction(0.9f);
    game.spawner().queue().popAll();
    // The camera is steered into the plains first, east of the mountains.
    h.keyDown(amb::vk_right);
    for (int i = 0; i < 400 && view.x() + view.width() / 2 < 2350; ++i)
        ASSERT_TRUE(h.frame());
    h.keyUp(amb::vk_right);
    h.keyDown(amb::vk_up);
    for (int i = 0; i < 100 && hvtest::biomeKindInView(view) != 1; ++i)
        ASSERT_TRUE(h.frame());
    h.keyUp(amb::vk_up);
    ASSERT_EQ(hvtest::biomeKindInView(view), 1) << view.x() << ", " << view.y();

    SpawnQueue& queue = game.spawner().queue();
    std::size_t most = 0;
    int spawned = 0;
    float budget = queue.budget();
    // The camera sways left and right within the plains: its movement feeds the budget.
    for (int i = 0; i < 1200 && spawned < 4; ++i) {
        const std::size_t before = queue.trackedCount();
        ASSERT_TRUE(hvtest::swayFrame(h, i));
        most = std::max(most, queue.trackedCount());
        if (queue.trackedCount() > before) {
            ++spawned;
            const SpawnQueue::Tracked& t = queue.tracked().back();
            EXPECT_TRUE(t.type == 5 || t.type == 0) << int(t.type);
            EXPECT_GE(budget + 1, static_cast<float>(t.cost)) << "spent no more than it had";
            EXPECT_GE(queue.budget(), 0.f);
        }
        // Keep the pair from staying alive forever: take the oldest out now and then.
        if (queue.trackedCount() == 2 && i % 200 == 199 &&
            amb::InstanceContext::getGlobal()->instanceExists(queue.tracked().front().id))
            queue.tracked().front().monster->instanceDestroy();
        budget = queue.budget();
    }
    h.keyUp(amb::vk_right);
    h.keyUp(amb::vk_left);
    EXPECT_GE(spawned, 2);
    EXPECT_EQ(most, 2u) << "the third night's limit";

    // Midnight of a new day clears the queue and the budget.
    queue.addBudget(40, 300);
    game.time().setDayFraction(0.99999f);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(h.frames(3));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("clear queue\n"), std::string::npos);
    EXPECT_EQ(game.time().dayCount(), 3);
    EXPECT_LT(queue.budget(), 1.f);
}
