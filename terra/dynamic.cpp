// Stop-on-contact movement and its bouncing variant.
#include "terra/dynamic.h"

#include "core/truncation.h"

#include <cstdlib>

namespace terra {

// A solid pixel directly under the position counts as ground even while the object is moving
// upward.
bool Dynamic::onGround() { return !placeFree(position.x, position.y + 1); }

void Dynamic::moveAndCollide(float dt, float extraVx, float extraVy)
{
    clearContacts();
    const float dx = dt * (extraVx + vx);
    const float dy = dt * (extraVy + vy);
    // The whole-pixel part is stepped one pixel at a time below; the rest goes in as a fraction at
    // the end, e.g. dx = 2.7 steps 2 pixels and then tries 0.7.
    const int nx = amb::truncToInt(dx);
    const int ny = amb::truncToInt(dy);

    const int sx = nx > 0 ? 1 : -1;
    for (int i = std::abs(nx); i > 0; --i) {
        if (!placeFree(position.x + sx, position.y)) {
            // Zeroing vx also skips the fractional x move, so a blocked axis does not creep
            // closer.
            vx = 0;
            (sx > 0 ? contactRight : contactLeft) = 1;
            break;
        }
        position.x += sx;
    }
    const int sy = ny > 0 ? 1 : -1;
    // The y steps start from the x already reached, so a move is x first, then y.
    for (int i = std::abs(ny); i > 0; --i) {
        if (!placeFree(position.x, position.y + sy)) {
            vy = 0;
            (sy > 0 ? contactDown : contactUp) = 1;
            break;
        }
        position.y += sy;
    }

    // The position itself takes the fraction; no remainder is kept.
    if (vx != 0) {
        const float fx = dx - static_cast<float>(nx);
        // The fraction is tested in one go; when blocked it is dropped, with no contact flag set.
        if (placeFree(position.x + fx, position.y))
            position.x += fx;
    }
    if (vy != 0) {
        const float fy = dy - static_cast<float>(ny);
        if (placeFree(position.x, position.y + fy))
            position.y += fy;
    }
}

void DynamicBouncing::bounce(float dt)
{
    // Saved first because moveAndCollide zeroes a blocked axis: vx = 3 into a wall becomes 0, then
    // -3 here.
    const float oldVx = vx, oldVy = vy;
    moveAndCollide(dt, 0, 0);
    if (contactLeft || contactRight)
        vx = -oldVx;
    if (contactUp || contactDown)
        vy = -oldVy;
}

} // namespace terra
