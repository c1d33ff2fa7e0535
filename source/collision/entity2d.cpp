// Bounding boxes of an Entity2d.
#include "collision/entity2d.h"

namespace amb {

Rect Entity2d::boundingBox() const
{
    // Without a mask the box is a default-constructed Rect.
    if (!mask)
        return Rect();
    const Rect b = mask->boundingBox();
    // The mask's relative box is shifted by position into world coordinates.
    return Rect(b.x1 + position.x, b.y1 + position.y, b.x2 + position.x, b.y2 + position.y);
}

Rect Entity2d::boundingBoxRelative() const { return mask ? mask->boundingBox() : Rect(); }

} // namespace amb
