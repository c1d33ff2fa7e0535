// Object collision queries: against other instances (lists and space
// partitionings) and against tile maps through tileFree.
#include "sceneFixtures.h"

#include "collision/collisionGrid.h"
#include "collision/mask.h"
#include "scene/instanceCreate.h"
#include "scene/tileMap.h"

#include <limits>
#include <string>

using amb::Object;
using amb::ObjectBase;
using amb::Rect;

namespace {

const Rect kTile(0, 0, 16, 16);
const Rect kBody(0, 0, 16, 16);
const Rect kSmall(0, 0, 8, 8);

// A 16 x 16 slope: solid below the diagonal from bottom-left to top-right.
amb::Mask makeSlope()
{
    std::string bytes(16 * 16, '\0');
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            bytes[x + 16 * y] = (x + y >= 15) ? 1 : 0;
    return amb::Mask(bytes.data(), 16, 16, 0, 0);
}

// '#' solid square, '/' solid slope, 'x' a mask that is not solid, '.' nothing.
class TestMap : public amb::TileMap {
public:
    explicit TestMap(std::vector<std::string> rows, int tileSize = 16) : m_rows(std::move(rows)), m_size(tileSize) {}

    bool tileSolid(int c, int r) const override
    {
        ++asked;
        const char t = at(c, r);
        return t == '#' || t == '/';
    }
    const amb::Shape* tileMask(int c, int r) const override
    {
        switch (at(c, r)) {
        case '#':
        case 'x':
            return &kTile;
        case '/':
            return &slope;
        default:
            return nullptr;
        }
    }
    int columns() const override { return static_cast<int>(m_rows[0].size()); }
    int rows() const override { return static_cast<int>(m_rows.size()); }
    int tileWidth() const override { return m_size; }
    int tileHeight() const override { return m_size; }

    mutable int asked = 0;

private:
    char at(int c, int r) const
    {
        // The engine asks only in-range tiles; anything else fails the test.
        EXPECT_TRUE(c >= 0 && c < columns() && r >= 0 && r < rows()) << c << "," << r;
        return m_rows.at(r).at(c);
    }

    std::vector<std::string> m_rows;
    int m_size;
    amb::Mask slope = makeSlope();
};

// An object whose mask depends on the kind asked.
class TwoMasks : public Object {
public:
    TwoMasks(float x, float y, int index) : Object(x, y, index, &kBody) {}
    const amb::Shape* collisionMask(int kind) const override { return kind == 1 ? &kSmall : mask; }
};

struct ObjectTest : SceneTest {
    TestMap world{{
        "#.......",
        "#....x..",
        "#.../...",
        "########",
    }};
};

} // namespace

TEST(Entity2d, BoxesAndOwner)
{
    amb::Entity2d e(10, 20, &kSmall);
    const Rect b = e.boundingBox();
    EXPECT_FLOAT_EQ(b.x1, 10);
    EXPECT_FLOAT_EQ(b.y2, 28);
    EXPECT_FLOAT_EQ(e.boundingBoxRelative().x2, 8);
    EXPECT_EQ(e.basePointer(), &e);
    amb::Entity2d none(10, 20, nullptr);
    EXPECT_FLOAT_EQ(none.boundingBox().x1, 0);
    EXPECT_FLOAT_EQ(none.boundingBox().x2, 0);
}

TEST_F(ObjectTest, TileFreeAgainstSquaresSlopesAndPassableMasks)
{
    Object* o = amb::instanceCreate<Probe>(journal, 0, 0.0f, 0.0f, &kBody);
    struct Case {
        float x, y;
        bool free;
    } cases[] = {
        {16, 0, true},     // open tile right of the wall
        {15.5f, 0, false}, // overlaps the wall column by half a pixel
        {32, 33, false},   // overlapping the floor (y = 48) by one pixel
        {32, 32, true},    // standing exactly on the floor
        {80, 16, true},    // over the 'x' tile: a mask, but not solid
        {64, 32, false},   // over the slope's full part
        {56, 24, true},    // over the slope's empty top-left corner only
        {-500, -500, true},
        {1e30f, 1e30f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(o->tileFree(c.x, c.y), c.free) << c.x << "," << c.y;
}

TEST_F(ObjectTest, TileFreeTruncatesTowardZeroLeftOfTheMap)
{
    // A box just left of the map still tests column 0 exactly: -0.5 / 16
    // truncates to column 0, where flooring would skip the map.
    Object* o = amb::instanceCreate<Probe>(journal, 0, 0.0f, 0.0f, &kSmall);
    EXPECT_TRUE(o->tileFree(-8.5f, 0));
    EXPECT_FALSE(o->tileFree(-7.5f, 0));
    EXPECT_FALSE(o->tileFree(-0.5f, -7.5f));
    EXPECT_TRUE(o->tileFree(-0.5f, -8.0f));
}

TEST_F(ObjectTest, TileFreeAsksSolidityOnlyForTilesWithAMask)
{
    Object* o = amb::instanceCreate<Probe>(journal, 0, 0.0f, 0.0f, &kBody);
    world.asked = 0;
    EXPECT_TRUE(o->tileFree(40, 8)); // columns 2..3, rows 0..1: no masks
    EXPECT_EQ(world.asked, 0);
    EXPECT_TRUE(o->tileFree(72, 8)); // touches 'x' at column 5, row 1
    EXPECT_EQ(world.asked, 1);
}

TEST_F(ObjectTest, TileFreeWithoutMapsMaskOrTileSize)
{
    Object* bare = amb::instanceCreate<Probe>(journal, 0, 0.0f, 0.0f, nullptr);
    EXPECT_TRUE(bare->tileFree(0, 0));
    Object* o = amb::instanceCreate<Probe>(journal, 0, 0.0f, 0.0f, &kBody);
    EXPECT_FALSE(o->tileFree(0, 0));
    TestMap degenerate({"#"}, 0);
    EXPECT_FALSE(o->tileFree(0, 0)); // the degenerate map adds nothing
    EXPECT_TRUE(o->tileFree(16, 0));

    // Only the maps of the object's own context count.
    amb::InstanceContext empty;
    amb::InstanceContext::setGlobal(empty);
    Object* elsewhere = amb::instanceCreate<Probe>(journal, 0, 0.0f, 0.0f, &kBody);
    EXPECT_TRUE(elsewhere->tileFree(0, 0));
    amb::InstanceContext::setGlobal(*ctx);
}

TEST_F(ObjectTest, PlaceMeetingAndTileFreeMoveAnObjectAcrossTheMap)
{
    // A falling body stops on the floor, then walks right until the slope.
    Object* o = amb::instanceCreate<Probe>(journal, 0, 20.0f, 0.0f, &kBody);
    Object* coin = amb::instanceCreate<Probe>(journal, 1, 50.0f, 30.0f, &kSmall);
    while (o->tileFree(o->position.x, o->position.y + 1))
        o->position.y += 1;
    EXPECT_FLOAT_EQ(o->position.y, 32);
    EXPECT_FALSE(o->placeMeeting(o->position.x, o->position.y, 1, 0));
    while (o->tileFree(o->position.x + 1, o->position.y))
        o->position.x += 1;
    // The slope's diagonal reaches the body's bottom-right corner at x = 49.
    EXPECT_FLOAT_EQ(o->position.x, 48);
    EXPECT_TRUE(o->placeMeeting(o->position.x, o->position.y, 1, 0));
    EXPECT_EQ(o->instancePlace(o->position.x, o->position.y, 1, 0), coin);
}

TEST_F(ObjectTest, InstanceQueriesWalkTheIndexListInOrder)
{
    auto* self = amb::instanceCreate<Probe>(journal, 0, 0.0f, 0.0f, &kBody);
    auto* a = amb::instanceCreate<Probe>(journal, 1, 100.0f, 0.0f, &kBody);
    auto* b = amb::instanceCreate<Probe>(journal, 1, 108.0f, 0.0f, &kBody);
    auto* twin = amb::instanceCreate<TwoMasks>(200.0f, 0.0f, 2);
    // Finds itself on its own index.
    EXPECT_EQ(self->instancePlace(0, 0, 0, 0), self);
    EXPECT_FALSE(self->placeMeeting(16, 0, 0, 0));
    EXPECT_TRUE(self->placeMeeting(15, 0, 0, 0));
    EXPECT_EQ(self->instancePlace(95, 0, 1, 0), a);
    EXPECT_EQ(self->instancePlace(105, 0, 1, 0), a); // both overlap: list order
    EXPECT_EQ(self->instancePlace(120, 0, 1, 0), b);
    EXPECT_EQ(self->instancesPlace(105, 0, 1, 0), (std::vector<ObjectBase*>{a, b}));
    EXPECT_TRUE(self->instancesPlace(105, 0, 7, 0).empty());
    EXPECT_EQ(self->instancePlace(0, 0, -1, 0), nullptr);
    // The kind selects the other's mask.
    EXPECT_TRUE(self->placeMeeting(200, 10, 2, 0));
    EXPECT_FALSE(self->placeMeeting(200, 10, 2, 1));
    EXPECT_FALSE(self->placeMeeting(200, 10, twin, 1));
    EXPECT_TRUE(self->placeMeeting(200, 5, twin, 1));
    // Point queries: Rect points are open at the low edges.
    EXPECT_EQ(self->instancePosition(100, 5, 1, 0), nullptr);
    EXPECT_EQ(self->instancePosition(100.5f, 5, 1, 0), a);
    EXPECT_EQ(self->instancePosition(120, 5, 1, 0), b);
    EXPECT_FALSE(self->positionMeeting(210, 10, 2, 1));
    EXPECT_TRUE(self->positionMeeting(205, 5, 2, 1));
    EXPECT_EQ(self->instancePosition(0, 0, 9, 0), nullptr);
    // No mask: never meets anything.
    auto* ghost = amb::instanceCreate<Probe>(journal, 3, 0.0f, 0.0f, nullptr);
    EXPECT_EQ(ghost->instancePlace(100, 0, 1, 0), nullptr);
    EXPECT_FALSE(ghost->placeMeeting(100, 0, a, 0));
    EXPECT_FALSE(self->placeMeeting(0, 0, ghost, 0));
}

TEST_F(ObjectTest, PartitionedQueriesGiveBackTheOwningObjects)
{
    auto* self = amb::instanceCreate<Probe>(journal, 0, 0.0f, 0.0f, &kBody);
    auto* straddling = amb::instanceCreate<TwoMasks>(92.0f, 0.0f, 1);
    // Set once index 1 has a list: a partitioning beyond the lists would be
    // dropped by the next registration.
    ctx->setSpacePartitioning(1, std::make_unique<amb::CollisionGrid>(100, 100, 10, 2));
    auto* far = amb::instanceCreate<Probe>(journal, 1, 500.0f, 0.0f, &kBody);
    ASSERT_EQ(ctx->getSpacePartitioning(1)->count(), 2);
    EXPECT_EQ(self->instancePlace(500, 0, 1, 0), far);
    ObjectBase* found = self->instancePlace(90, 0, 1, 0);
    EXPECT_EQ(found, static_cast<ObjectBase*>(straddling));
    // The grid ignores the kind and lists a straddling entity once per cell.
    EXPECT_TRUE(self->placeMeeting(92, 10, 1, 1));
    EXPECT_EQ(self->instancesPlace(95, 0, 1, 0), (std::vector<ObjectBase*>{straddling, straddling}));
    // Moving through the hooks re-files the object.
    far->removeToSpacePartitioning();
    far->position = amb::Pt2(700, 0);
    far->insertIntoSpacePartitioning();
    EXPECT_EQ(self->instancePlace(700, 0, 1, 0), far);
    EXPECT_EQ(self->instancePlace(500, 0, 1, 0), nullptr);
}
