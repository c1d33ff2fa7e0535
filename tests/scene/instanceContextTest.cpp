// InstanceContext: registration, ids, stepping, destroy, clearing, purging,
// space partitionings and instanceCreate.
#include "sceneFixtures.h"

#include "collision/collisionGrid.h"
#include "scene/instanceCreate.h"
#include "scene/tileMap.h"

#include <algorithm>
#include <stdexcept>

using amb::CollisionGrid;
using amb::InstanceContext;
using amb::ObjectBase;

// Storage for Probe's static list. The render test clears it and compares it with instance ids in
// draw order.
std::vector<unsigned> Probe::drawn;

namespace {

// Read before main: no instance exists yet.
const unsigned idAtStart = ObjectBase::m_last_id;

// A 10 x 10 mask that gives instances a bounding box, so a CollisionGrid can file them.
const amb::Rect kBox(0, 0, 10, 10);

// Its Object base is built before the body throws. ThrowingConstructorLeavesNoRegistration checks
// that whatever that base registered is taken back.
class Throwing : public amb::Object {
public:
    explicit Throwing(int index) : Object(0, 0, index, &kBox) { throw std::runtime_error("no room"); }
};

// A minimal one-tile map with no solid tile and no mask. Building one registers it with the global
// context's room, as the tile map tests check.
class Plain : public amb::TileMap {
public:
    bool tileSolid(int, int) const override { return false; }
    const amb::Shape* tileMask(int, int) const override { return nullptr; }
    int columns() const override { return 1; }
    int rows() const override { return 1; }
    int tileWidth() const override { return 16; }
    int tileHeight() const override { return 16; }
};

} // namespace

// Ids come from the global counter ObjectBase::m_last_id. They are shared by every context and not
// reset by purge.
TEST_F(SceneTest, IdsStartAtZeroAndKeepRisingAcrossContextsAndPurge)
{
    EXPECT_EQ(idAtStart, 0u);
    // Each new instance takes the counter's current value, and the counter then moves on: a gets
    // before, b gets before + 1.
    const unsigned before = ObjectBase::m_last_id;
    auto* a = new Probe(journal, 0);
    EXPECT_EQ(a->id(), before);
    // Purge deletes a, yet the next id is still before + 1, so ids are not reused.
    ctx->purge();
    auto* b = new Probe(journal, 0);
    EXPECT_EQ(b->id(), before + 1);
    // A new instance joins whichever context is global when it is constructed.
    InstanceContext other;
    InstanceContext::setGlobal(other);
    auto* c = new Probe(journal, 0);
    EXPECT_EQ(c->id(), before + 2);
    EXPECT_EQ(c->context(), &other);
    EXPECT_TRUE(other.instanceExists(c->id()));
    EXPECT_FALSE(ctx->instanceExists(c->id()));
    // Puts ctx back as global before other is destroyed at the end of the scope.
    InstanceContext::setGlobal(*ctx);
}

// Registering at index 5 creates lists 0 through 5.
TEST_F(SceneTest, RegistrationCreatesListsUpToTheIndex)
{
    auto* obj = new Probe(journal, 5);
    EXPECT_EQ(ctx->instanceNumber(), 1);
    EXPECT_EQ(ctx->instanceNumber(5), 1);
    // Counting an index with no list, negative or past the end, gives 0 rather than failing.
    EXPECT_EQ(ctx->instanceNumber(-1), 0);
    EXPECT_EQ(ctx->instanceNumber(6), 0);
    // Any index without a list returns one shared empty list; comparing addresses proves that
    // indexes -1, 6 and 1000 all get that same list.
    const auto& shared = ctx->instances(-1);
    EXPECT_EQ(&ctx->instances(6), &shared);
    EXPECT_EQ(&ctx->instances(1000), &shared);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NE(&ctx->instances(i), &shared) << i; // an empty list of its own
        EXPECT_TRUE(ctx->instances(i).empty());
    }
    EXPECT_EQ(ctx->instances(5).front(), obj);
    // instanceFind takes an int id; a negative id finds nothing.
    EXPECT_EQ(ctx->instanceFind(static_cast<int>(obj->id())), obj);
    EXPECT_EQ(ctx->instanceFind(-7), nullptr);
    // A negative index is never registered.
    auto* lost = new Probe(journal, -1);
    // The Probe with index -1 is built but not registered, so the count stays at 1 and the test
    // must delete it itself.
    EXPECT_EQ(ctx->instanceNumber(), 1);
    EXPECT_FALSE(ctx->instanceExists(lost->id()));
    delete lost;
}

// step walks a snapshot of the lists in ascending index order.
TEST_F(SceneTest, StepSnapshotSkipsDestroyedAndDefersCreated)
{
    auto* a = new Probe(journal, 0);
    auto* b = new Probe(journal, 1);
    auto* c = new Probe(journal, 0);
    Probe* born = nullptr;
    // a destroys b (later in the snapshot) and creates a new instance.
    a->onStep = [&](Probe&) {
        // The guard makes the hook act only on its first run.
        if (b) {
            b->instanceDestroy();
            b = nullptr;
            // The instance created mid-step gets its create event at once, but the snapshot taken
            // before it does not include it.
            born = amb::instanceCreate<Probe>(journal, 0);
        }
    };
    // true rebuilds the snapshot before stepping; 0.5 is the dt every step receives.
    ctx->step(0.5f, true);
    // Snapshot order: index 0 (a, c), then index 1 (b, destroyed first).
    EXPECT_EQ(journal.stepped, (std::vector<unsigned>{a->id(), c->id()}));
    // c, stepped after a inside the same pass, received the same dt.
    EXPECT_FLOAT_EQ(c->lastDt, 0.5f);
    ASSERT_NE(born, nullptr);
    EXPECT_EQ(journal.created, (std::vector<unsigned>{born->id()}));
    journal.stepped.clear();
    // update with reload rebuilds the snapshot, so born is now stepped after a and c, in index 0's
    // list order.
    ctx->update(1.0f, true);
    EXPECT_EQ(journal.stepped, (std::vector<unsigned>{a->id(), c->id(), born->id()}));
    // Without reload the snapshot is reused; destroyed entries stay null.
    c->instanceDestroy();
    journal.stepped.clear();
    // born is stepped because the snapshot from the last update already holds it.
    ctx->step(1.0f, false);
    EXPECT_EQ(journal.stepped, (std::vector<unsigned>{a->id(), born->id()}));
}

TEST_F(SceneTest, InstanceDestroyOrder)
{
    ctx->setSpacePartitioning(0, std::make_unique<CollisionGrid>(100, 100, 4, 4));
    auto* a = amb::instanceCreate<Probe>(journal, 0, 10.0f, 10.0f, &kBox);
    auto* grid = ctx->getSpacePartitioning(0);
    ASSERT_EQ(grid->count(), 1);
    // -1 is a sentinel: it stays -1 if the destroyed hook never runs.
    int countAtEvent = -1, listAtEvent = -1;
    a->onDestroyed = [&](Probe&) {
        countAtEvent = grid->count();
        listAtEvent = ctx->instanceNumber(0);
    };
    const unsigned id = a->id();
    // Fills InstanceContext::temp, so the test can see destroy blank a's slot.
    ctx->reloadInstances();
    a->instanceDestroy();
    // During its destroyed event the instance is still in the grid and its list; both removals
    // come afterwards.
    EXPECT_EQ(countAtEvent, 1);
    EXPECT_EQ(listAtEvent, 1);
    EXPECT_EQ(grid->count(), 0);
    EXPECT_TRUE(grid->retrieve(0, 0, 400, 400, 1).empty());
    EXPECT_EQ(ctx->instanceNumber(0), 0);
    EXPECT_FALSE(ctx->instanceExists(id));
    EXPECT_EQ(journal.deleted, (std::vector<unsigned>{id}));
    // temp keeps its length; destroy only nulls the entry.
    EXPECT_EQ(InstanceContext::temp, (std::vector<ObjectBase*>{nullptr}));
}

TEST_F(SceneTest, SpacePartitioningFollowsTheIndexLists)
{
    // a and b are listed before index 2 has a partitioning. Setting one then files the instances
    // already in the list.
    auto* a = new Probe(journal, 2, 0, 0, &kBox);
    auto* b = new Probe(journal, 2, 50, 0, &kBox);
    ctx->setSpacePartitioning(2, std::make_unique<CollisionGrid>(100, 100, 4, 4));
    auto* grid = ctx->getSpacePartitioning(2);
    EXPECT_EQ(grid->count(), 2);
    // Built with new alone: listed, but not in the partitioning.
    auto* c = new Probe(journal, 2, 200, 0, &kBox);
    EXPECT_EQ(grid->count(), 2);
    // addInstance files c into index 2's grid, raising the count to 3.
    ctx->addInstance(2, static_cast<amb::Object*>(c));
    EXPECT_EQ(grid->count(), 3);
    // instanceCreate both lists and files, so the grid reaches 4.
    amb::instanceCreate<Probe>(journal, 2, 300.0f, 0.0f, &kBox);
    EXPECT_EQ(grid->count(), 4);
    EXPECT_EQ(ctx->getSpacePartitioning(-1), nullptr);
    EXPECT_EQ(ctx->getSpacePartitioning(3), nullptr);

    // A partitioning for an index without instances yet stays through later
    // registrations and takes that index's first instance.
    ctx->setSpacePartitioning(7, std::make_unique<CollisionGrid>(100, 100, 4, 4));
    auto* waiting = ctx->getSpacePartitioning(7);
    // Registering at a lower index keeps slot 7's waiting grid.
    amb::instanceCreate<Probe>(journal, 0);
    EXPECT_EQ(ctx->getSpacePartitioning(7), waiting);
    amb::instanceCreate<Probe>(journal, 7, 0.0f, 0.0f, &kBox);
    EXPECT_EQ(waiting->count(), 1);
    EXPECT_EQ(ctx->getSpacePartitioning(2), grid);
    // Replacing a partitioning fills the new one; an empty one clears the slot.
    ctx->setSpacePartitioning(2, std::make_unique<CollisionGrid>(10, 10, 40, 40));
    // The replacement grid has other dimensions, yet it receives all four current instances of
    // index 2.
    EXPECT_EQ(ctx->getSpacePartitioning(2)->count(), 4);
    ctx->setSpacePartitioning(2, nullptr);
    EXPECT_EQ(ctx->getSpacePartitioning(2), nullptr);
    (void)a, (void)b;
}

TEST_F(SceneTest, ClearDeletesWithoutEventsAndLeavesNoGridEntry)
{
    ctx->setSpacePartitioning(1, std::make_unique<CollisionGrid>(100, 100, 4, 4));
    auto* a = amb::instanceCreate<Probe>(journal, 1, 0.0f, 0.0f, &kBox);
    auto* b = amb::instanceCreate<Probe>(journal, 1, 20.0f, 0.0f, &kBox);
    auto* keep = amb::instanceCreate<Probe>(journal, 0);
    const unsigned ida = a->id(), idb = b->id();
    // Deletes from the back of index 1's list, b then a, without destroyed events.
    ctx->clear(1);
    EXPECT_EQ(journal.deleted, (std::vector<unsigned>{idb, ida})); // last first
    EXPECT_TRUE(journal.destroyedEvents.empty());
    EXPECT_EQ(ctx->instanceNumber(1), 0);
    EXPECT_FALSE(ctx->instanceExists(ida));
    // The grid holds no dangling entry of the deleted instances.
    EXPECT_EQ(ctx->getSpacePartitioning(1)->count(), 0);
    // A query over the whole area finds nothing.
    EXPECT_TRUE(ctx->getSpacePartitioning(1)->retrieve(-100, -100, 400, 400, 1).empty());
    // Indexes without a list are ignored and leave keep alone.
    ctx->clear(-1);
    ctx->clear(99);
    EXPECT_TRUE(ctx->instanceExists(keep->id()));
    // With no argument, every index is cleared.
    ctx->clear();
    EXPECT_EQ(ctx->instanceNumber(), 0);
}

TEST_F(SceneTest, ClearDuringAStepLeavesNoFreedInstanceToStep)
{
    auto* a = new Probe(journal, 0);
    auto* b = new Probe(journal, 1);
    // Clearing index 1 from inside a step deletes b before the snapshot reaches it.
    a->onStep = [&](Probe&) { ctx->clear(1); };
    const unsigned idb = b->id();
    ctx->step(1, true);
    EXPECT_EQ(journal.stepped, (std::vector<unsigned>{a->id()}));
    EXPECT_EQ(journal.deleted, (std::vector<unsigned>{idb}));
    // b's snapshot slot was nulled, so the step skipped it instead of calling a freed object.
    EXPECT_EQ(InstanceContext::temp[1], nullptr);
}

// A monster whose destructor destroys the zone it owns (checked by id), the
// zone lying at a later index; and two instances of one list, the first
// destroying the second from its destructor.
TEST_F(SceneTest, TeardownSurvivesDestructorsThatDestroyOthers)
{
    // Registers four instances: the monster at 0, the zone at 2, and earlier and later, both at 1.
    const auto build = [&](InstanceContext* scene) {
        scene->setSpacePartitioning(2, std::make_unique<CollisionGrid>(100, 100, 4, 4));
        auto* monster = new Probe(journal, 0);
        const unsigned zoneId = amb::instanceCreate<Probe>(journal, 2, 0.0f, 0.0f, &kBox)->id();
        // The zone is looked up by id, so the hook acts only if the zone still exists.
        monster->onDelete = [scene, zoneId](Probe&) {
            if (ObjectBase* zone = scene->instanceFind(static_cast<int>(zoneId)))
                zone->instanceDestroy();
        };
        auto* earlier = new Probe(journal, 1);
        auto* later = new Probe(journal, 1);
        earlier->onDelete = [later](Probe&) { later->instanceDestroy(); };
    };
    build(ctx.get());
    // Reloading first puts all four in temp. purge must then delete each one exactly once, even
    // when a destructor destroys another.
    ctx->reloadInstances();
    ctx->purge();
    EXPECT_EQ(journal.deleted.size(), 4u);
    EXPECT_EQ(ctx->instanceNumber(), 0);
    EXPECT_EQ(std::count(InstanceContext::temp.begin(), InstanceContext::temp.end(), nullptr), 4);
    // The context's destructor takes the same care.
    build(ctx.get());
    // Destroying the context deletes the second set, bringing the total to 8.
    ctx.reset();
    EXPECT_EQ(journal.deleted.size(), 8u);
    // Gives the fixture a fresh global context after ctx was destroyed.
    ctx = std::make_unique<InstanceContext>();
    InstanceContext::setGlobal(*ctx);
}

TEST_F(SceneTest, PurgeDeletesEverythingButKeepsTheTileMaps)
{
    // The map registers with ctx, the global context, at construction.
    Plain map;
    ctx->setSpacePartitioning(0, std::make_unique<CollisionGrid>(100, 100, 4, 4));
    auto* a = amb::instanceCreate<Probe>(journal, 0, 0.0f, 0.0f, &kBox);
    amb::instanceCreate<Probe>(journal, 3);
    const unsigned ida = a->id();
    ctx->purge();
    EXPECT_EQ(journal.deleted.size(), 2u);
    EXPECT_EQ(journal.deleted.front(), ida);
    EXPECT_TRUE(journal.destroyedEvents.empty());
    EXPECT_EQ(ctx->instanceNumber(), 0);
    EXPECT_FALSE(ctx->instanceExists(ida));
    // Purge drops the partitionings and the lists; index 0 then falls back to the shared empty
    // list.
    EXPECT_EQ(ctx->getSpacePartitioning(0), nullptr);
    EXPECT_EQ(&ctx->instances(0), &ctx->instances(-1));
    ASSERT_EQ(ctx->room().tileMaps().size(), 1u);
    EXPECT_EQ(ctx->room().tileMaps()[0], &map);
    // Still usable.
    auto* b = amb::instanceCreate<Probe>(journal, 0);
    // The context steps again after purge, and only the new instance is listed.
    ctx->step(1, true);
    EXPECT_EQ(journal.stepped, (std::vector<unsigned>{b->id()}));
}

TEST_F(SceneTest, DestroyingTheGlobalContextDetachesAndDeletesItsInstances)
{
    auto* scene = new InstanceContext();
    InstanceContext::setGlobal(*scene);
    auto* a = new Probe(journal, 0);
    auto* b = new Probe(journal, 4);
    // Instances are deleted once def is global again.
    a->onDelete = [&](Probe&) { EXPECT_EQ(InstanceContext::getGlobal(), InstanceContext::getDefault()); };
    const unsigned ida = a->id(), idb = b->id();
    delete scene;
    EXPECT_EQ(InstanceContext::getGlobal(), InstanceContext::getDefault());
    // Deletion follows index order, a at 0 then b at 4, and no destroyed events fire.
    EXPECT_EQ(journal.deleted, (std::vector<unsigned>{ida, idb}));
    EXPECT_TRUE(journal.destroyedEvents.empty());
    InstanceContext::setGlobal(*ctx);
}

TEST_F(SceneTest, RenderDrawsOneIndexInListOrder)
{
    auto* a = new Probe(journal, 1);
    auto* b = new Probe(journal, 0);
    auto* c = new Probe(journal, 1);
    Probe::drawn.clear();
    // Only index 1, in list order: a then c.
    ctx->render(1);
    EXPECT_EQ(Probe::drawn, (std::vector<unsigned>{a->id(), c->id()}));
    Probe::drawn.clear();
    ctx->render(9);
    ctx->render(-2);
    EXPECT_TRUE(Probe::drawn.empty());
    // With no argument, every index is drawn in ascending order, b at 0 first.
    ctx->render();
    EXPECT_EQ(Probe::drawn, (std::vector<unsigned>{b->id(), a->id(), c->id()}));
}

TEST_F(SceneTest, MoveTakesAnInstanceOverWithItsPartitioning)
{
    ctx->setSpacePartitioning(0, std::make_unique<CollisionGrid>(100, 100, 4, 4));
    auto* a = amb::instanceCreate<Probe>(journal, 0, 5.0f, 5.0f, &kBox);
    InstanceContext other;
    other.setSpacePartitioning(0, std::make_unique<CollisionGrid>(100, 100, 4, 4));
    // a is taken off ctx's list and grid, and joins other's list and grid.
    other.move(a);
    EXPECT_EQ(a->context(), &other);
    EXPECT_EQ(ctx->instanceNumber(0), 0);
    EXPECT_FALSE(ctx->instanceExists(a->id()));
    EXPECT_EQ(other.instanceFind(static_cast<int>(a->id())), a);
    // The old grid keeps no pointer to it; the new one has it.
    EXPECT_TRUE(ctx->getSpacePartitioning(0)->retrieve(0, 0, 400, 400, 1).empty());
    EXPECT_EQ(other.getSpacePartitioning(0)->retrieve(0, 0, 400, 400, 1).size(), 1u);
    // Destroying it afterwards touches only other's list and grid.
    a->instanceDestroy();
    EXPECT_EQ(other.instanceNumber(), 0);
    EXPECT_EQ(other.getSpacePartitioning(0)->count(), 0);
}

TEST_F(SceneTest, ThrowingConstructorLeavesNoRegistration)
{
    auto* keep = amb::instanceCreate<Probe>(journal, 1);
    // The thrower would sit at index 1, beside keep.
    EXPECT_THROW(amb::instanceCreate<Throwing>(1), std::runtime_error);
    EXPECT_EQ(ctx->instanceNumber(), 1);
    EXPECT_EQ(ctx->instances(1).front(), keep);
    // m_last_id - 1 is the id the failed object took; no instance with it exists.
    EXPECT_FALSE(ctx->instanceExists(ObjectBase::m_last_id - 1));
    ctx->step(1, true); // would touch freed memory if the registration stayed
    EXPECT_EQ(journal.stepped, (std::vector<unsigned>{keep->id()}));
}

TEST_F(SceneTest, TileMapsRegisterInTheGlobalContextAndMayOutliveIt)
{
    auto scene = std::make_unique<InstanceContext>();
    InstanceContext::setGlobal(*scene);
    auto first = std::make_unique<Plain>();
    auto second = std::make_unique<Plain>();
    // A tile map joins the global context at construction, with its origin at 0, 0.
    EXPECT_EQ(first->context(), scene.get());
    EXPECT_EQ(first->originX(), 0);
    EXPECT_EQ(first->originY(), 0);
    // Maps are kept in construction order.
    EXPECT_EQ(scene->room().tileMaps(), (std::vector<amb::TileMap*>{first.get(), second.get()}));
    // Destroying a map unregisters it; the remaining map keeps its place.
    first.reset();
    EXPECT_EQ(scene->room().tileMaps(), (std::vector<amb::TileMap*>{second.get()}));
    scene.reset();
    // Destroying the context detaches the maps still alive, leaving their context null.
    EXPECT_EQ(second->context(), nullptr);
    second.reset(); // must not reach the deleted context
    InstanceContext::setGlobal(*ctx);
}
