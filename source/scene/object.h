// A scene instance with a position and a collision mask, and its collision
// queries against other instances and the tile maps of its context.
#pragma once

#include "collision/entity2d.h"
#include "scene/objectBase.h"

#include <vector>

#pragma GCC visibility push(default)
namespace amb {

class Object : public ObjectBase, public Entity2d {
public:
    // Registers in the global context, then sets position and mask (not owned).
    Object(float x, float y, int objectIndex, const Shape* mask);

    // Destroy event, removal from the index's space partitioning, then the
    // plain destroy. The instance must not be used afterwards.
    void instanceDestroy() override;
    // The Entity2d mask, whatever the kind.
    const Shape* collisionMask(int kind) const override;
    float xCoord() const override { return position.x; }
    float yCoord() const override { return position.y; }
    void removeToSpacePartitioning() override;
    void insertIntoSpacePartitioning() override;
    Object* basePointer() const override { return const_cast<Object*>(this); }

    // First instance of the index whose mask contains the point (x, y).
    ObjectBase* instancePosition(float x, float y, int index, int kind) const;
    bool positionMeeting(float x, float y, int index, int kind) const;
    // First instance of the index whose mask overlaps this mask placed at (x, y).
    ObjectBase* instancePlace(float x, float y, int index, int kind) const;
    bool placeMeeting(float x, float y, int index, int kind) const;
    std::vector<ObjectBase*> instancesPlace(float x, float y, int index, int kind) const;
    bool placeMeeting(float x, float y, const Object* other, int kind) const;
    // This mask placed at (x, y) touches no solid tile of the context's tile maps.
    bool tileFree(float x, float y) const;

private:
    bool meets(const ObjectBase* other, float x, float y, int kind) const;
};

} // namespace amb
#pragma GCC visibility pop
