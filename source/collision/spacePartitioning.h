// Broad-phase store of Entity2d pointers that an InstanceContext can attach
// to one object index; CollisionGrid is the implementation.
#pragma once

#include <vector>

#pragma GCC visibility push(default)
namespace amb {

class Entity2d;

class SpacePartitioning {
public:
    virtual ~SpacePartitioning() = default;

    virtual void clear() = 0;
    virtual void insert(const Entity2d* e) = 0;
    virtual bool remove(const Entity2d* e) = 0;
    // First stored entity whose mask overlaps e's mask with e placed at (x, y).
    virtual const Entity2d* instanceCollision(const Entity2d* e, float x, float y) = 0;
    virtual std::vector<const Entity2d*> instancesCollision(const Entity2d* e, float x, float y) = 0;
    virtual bool collision(const Entity2d* e, float x, float y) = 0;
    virtual int count() const = 0;
    // mode 0: boxes inside the rectangle; 1: overlapping it; other: crossing its border.
    virtual std::vector<const Entity2d*> retrieve(float x1, float y1, float x2, float y2, int mode) const = 0;
    virtual void draw() const = 0;
};

} // namespace amb
#pragma GCC visibility pop
