// A position and a collision mask (shared, not owned): what space
// partitionings store.
#pragma once

#include "collision/rect.h"
#include "core/pt2.h"

#pragma GCC visibility push(default)
namespace amb {

class Entity2d {
public:
    Pt2 position;
    const Shape* mask;

    Entity2d(float x, float y, const Shape* mask) : position(x, y), mask(mask) {}
    virtual ~Entity2d() = default;

    // The mask's box moved by the position; all zero without a mask.
    virtual Rect boundingBox() const;
    // The mask's box unmoved; all zero without a mask.
    virtual Rect boundingBoxRelative() const;
    // The owning instance: an Object overrides this to return itself.
    virtual Entity2d* basePointer() const { return const_cast<Entity2d*>(this); }
};

} // namespace amb
#pragma GCC visibility pop
