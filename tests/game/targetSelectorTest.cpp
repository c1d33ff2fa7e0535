// The followed target: the first object in view, Tab cycling in registry order with wrap-round,
// replacement when the target leaves the view or is deleted, and the player never chosen.
#include "../living/livingFixture.h"

#include "game/targetSelector.h"
#include "window/input.h"
#include "window/inputState.h"
#include "window/view.h"

namespace {

// Each case gets a 960 by 540 view at the origin and cleared input, so the objects at x 200 to 400
// are in view, those at 2000 and 5000 are not, and no key carries over from another case.
struct SelectorTest : LivingTest {
    void SetUp() override
    {
        LivingTest::SetUp();
        amb::View::m_global_view = amb::View(0, 0, 960, 540);
        amb::ioClear();
    }
    void TearDown() override
    {
        amb::ioClear();
        LivingTest::TearDown();
    }
    // One frame, with Tab pressed in it or not.
    void frame(bool tab)
    {
        // Storing the last frame's keys before setting Tab makes a press an edge: Tab held over
        // two frames counts once.
        amb::inputState::storePrevious();
        amb::inputState::setKey(amb::vk_tab, tab);
        selector.update(player);
    }
    TargetSelector selector{*context};
    // Spawned by each case and handed to update, which must never choose it.
    Dummy* player = nullptr;
};

TEST_F(SelectorTest, TabVisitsObjectsInViewInRegistryOrderAndWraps)
{
    player = spawn(100, 100);
    player->teamBits = 1;
    frame(false);
    EXPECT_EQ(selector.targetId(), -1) << "only the player in view";
    frame(true);
    EXPECT_EQ(selector.targetId(), -1) << "Tab does nothing without a target";

    Dummy* outside = spawn(2000, 100);
    Dummy* a = spawn(200, 100);
    Dummy* b = spawn(300, 100);
    Dummy* c = spawn(400, 100);
    (void)outside;
    frame(false);
    EXPECT_EQ(selector.target(), a);
    EXPECT_EQ(*selector.targetIdPtr(), static_cast<int>(a->id()));
    // From a, four fresh presses go b, c, then wrap to a, then b; the frame(false) before each
    // releases Tab.
    const Dummy* order[] = {b, c, a, b};
    for (const Dummy* expected : order) {
        frame(false);
        frame(true);
        EXPECT_EQ(selector.target(), expected);
    }
    frame(true);
    EXPECT_EQ(selector.target(), b) << "a held Tab is no new press";
}

TEST_F(SelectorTest, TargetLeavingTheViewOrDeletedIsReplacedAtOnce)
{
    player = spawn(100, 100);
    Dummy* a = spawn(200, 100);
    Dummy* b = spawn(300, 100);
    frame(false);
    frame(true);
    ASSERT_EQ(selector.target(), b);

    // At x 5000 b is outside the 960-wide view, so a, the first object in view, takes its place.
    b->position.x = 5000;
    frame(false);
    EXPECT_EQ(selector.target(), a) << "the first object in view";

    b->position.x = 300;
    // Taken before a is destroyed, so the check rests on the id alone.
    const int deletedId = selector.targetId();
    a->instanceDestroy();
    frame(false);
    EXPECT_NE(selector.targetId(), deletedId) << "recognised by its id, not the stale pointer";
    EXPECT_EQ(selector.target(), b);

    b->instanceDestroy();
    frame(false);
    EXPECT_EQ(selector.targetId(), -1);
    EXPECT_EQ(selector.target(), nullptr);
}

TEST_F(SelectorTest, DeadObjectsStillListedCanBeFollowed)
{
    player = spawn(100, 100);
    Dummy* a = spawn(200, 100);
    // Life 0 only; the object stays in the registry and can still be followed.
    a->life = 0;
    frame(false);
    EXPECT_EQ(selector.target(), a);
}

} // namespace
