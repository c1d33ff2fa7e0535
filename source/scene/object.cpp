// Object: destroy, partitioning hooks and the collision queries against
// instances and tile maps.
#include "scene/object.h"

#include "collision/spacePartitioning.h"
#include "core/truncation.h"
#include "scene/instanceContext.h"
#include "scene/tileMap.h"

#include <cstdint>

namespace amb {

Object::Object(float x, float y, int objectIndex, const Shape* mask) : ObjectBase(objectIndex), Entity2d(x, y, mask) {}

// The destroy event runs first, while the instance is still registered and can query its context;
// the partitioning entry goes before the base call, because that call deletes this object.
void Object::instanceDestroy()
{
    eventDestroyed();
    if (InstanceContext* c = context())
        if (SpacePartitioning* p = c->getSpacePartitioning(objectIndex()))
            p->remove(this);
    ObjectBase::instanceDestroy();
}

// The kind argument is ignored, so every query kind sees the same Entity2d mask.
const Shape* Object::collisionMask(int) const { return mask; }

void Object::removeToSpacePartitioning()
{
    if (InstanceContext* c = context())
        if (SpacePartitioning* p = c->getSpacePartitioning(objectIndex()))
            p->remove(this);
}

void Object::insertIntoSpacePartitioning()
{
    if (InstanceContext* c = context())
        if (SpacePartitioning* p = c->getSpacePartitioning(objectIndex()))
            p->insert(this);
}

// Each candidate's mask is tested in its own local frame: the point (10, 5) against an instance at
// (8, 0) tests (2, 5). This object's own mask is not needed, and the first hit in list order wins.
ObjectBase* Object::instancePosition(float x, float y, int index, int kind) const
{
    InstanceContext* c = context();
    if (!c)
        return nullptr;
    for (ObjectBase* other : c->instances(index)) {
        const Shape* m = other->collisionMask(kind);
        if (m && m->intersect(x - other->xCoord(), y - other->yCoord()))
            return other;
    }
    return nullptr;
}

bool Object::positionMeeting(float x, float y, int index, int kind) const
{
    return instancePosition(x, y, index, kind) != nullptr;
}

bool Object::meets(const ObjectBase* other, float x, float y, int kind) const
{
    const Shape* m = other->collisionMask(kind);
    return m && m->collide(*mask, x - other->xCoord(), y - other->yCoord());
}

// Returns null without a mask or when the index has no instance list, even if a partitioning is
// set. A partitioned index is searched through the grid, which is not given kind; other indices
// are scanned in list order with meets.
ObjectBase* Object::instancePlace(float x, float y, int index, int kind) const
{
    InstanceContext* c = context();
    if (!mask || !c || !c->m_container.list(index))
        return nullptr;
    if (SpacePartitioning* p = c->getSpacePartitioning(index)) {
        const Entity2d* e = p->instanceCollision(this, x, y);
        // Partitioned indices hold Objects only.
        return e ? static_cast<Object*>(e->basePointer()) : nullptr;
    }
    for (ObjectBase* other : c->instances(index))
        if (meets(other, x, y, kind))
            return other;
    return nullptr;
}

bool Object::placeMeeting(float x, float y, int index, int kind) const
{
    return instancePlace(x, y, index, kind) != nullptr;
}

// Follows the same rules as instancePlace but collects every hit. The order is the grid's for a
// partitioned index and list order otherwise.
std::vector<ObjectBase*> Object::instancesPlace(float x, float y, int index, int kind) const
{
    std::vector<ObjectBase*> found;
    InstanceContext* c = context();
    if (!mask || !c || !c->m_container.list(index))
        return found;
    if (SpacePartitioning* p = c->getSpacePartitioning(index)) {
        for (const Entity2d* e : p->instancesCollision(this, x, y))
            found.push_back(static_cast<Object*>(e->basePointer()));
        return found;
    }
    for (ObjectBase* other : c->instances(index))
        if (meets(other, x, y, kind))
            found.push_back(other);
    return found;
}

// The other object's mask is placed relative to this mask moved to (x, y). A null other, or a
// missing mask on either side, never meets.
bool Object::placeMeeting(float x, float y, const Object* other, int kind) const
{
    const Shape* m = other ? other->collisionMask(kind) : nullptr;
    if (!mask || !m)
        return false;
    return mask->collide(*m, other->xCoord() - x, other->yCoord() - y);
}

bool Object::tileFree(float x, float y) const
{
    InstanceContext* c = context();
    if (!mask || !c)
        return true;
    for (const TileMap* map : c->room().tileMaps()) {
        // Every registered map is tested in turn, and any solid tile hit on any map makes the
        // place not free.
        const int w = map->tileWidth(), h = map->tileHeight();
        // A map without tile size has no tile to place.
        if (w <= 0 || h <= 0)
            continue;
        const Rect box = mask->boundingBox();
        const Rect b = box.translate(static_cast<float>(map->originX()), static_cast<float>(map->originY()));
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        // Converts the translated box to a tile range. With w 16, box 0..16 and x 20, the columns
        // are 20/16 = 1 to 35/16 = 2. The -1 keeps a box that ends exactly on a tile edge out of
        // the next column: at x 16 the last column is 31/16 = 1.
        int c1 = truncToInt((x + b.x1) / fw), c2 = truncToInt((x + b.x2 - 1) / fw);
        int r1 = truncToInt((y + b.y1) / fh), r2 = truncToInt((y + b.y2 - 1) / fh);
        // The range is clamped to the grid; a box wholly outside leaves c1 above c2, and then no
        // tile is tested.
        if (c1 < 0)
            c1 = 0;
        if (r1 < 0)
            r1 = 0;
        if (c2 >= map->columns())
            c2 = map->columns() - 1;
        if (r2 >= map->rows())
            r2 = map->rows() - 1;
        for (int col = c1; col <= c2; ++col)
            for (int row = r1; row <= r2; ++row) {
                const Shape* m = map->tileMask(col, row);
                if (!m || !map->tileSolid(col, row))
                    continue;
                // The product is taken in 64 bits so that a large col * w cannot overflow int. The
                // result is the tile's corner relative to the placement.
                const float tx = static_cast<float>(static_cast<std::int64_t>(col) * w) - x;
                const float ty = static_cast<float>(static_cast<std::int64_t>(row) * h) - y;
                if (mask->collide(*m, tx, ty))
                    return false;
            }
    }
    return true;
}

} // namespace amb
