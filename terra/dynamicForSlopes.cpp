// Slope walking: ground probe, pixel stepping with climbs and snaps, corner
// slides, remainders, and the per-frame gravity and friction step.
#include "terra/dynamicForSlopes.h"

#include "core/truncation.h"

#include <algorithm>
#include <cstdlib>

namespace terra {

namespace {

// v moves toward 0 by amount without crossing it.
float towardZero(float v, float amount)
{
    if (v > 0)
        return std::max(0.0f, v - amount);
    if (v < 0)
        return std::min(0.0f, v + amount);
    return v;
}

} // namespace

bool DynamicForSlopes::onGround() { return ground != 0; }

bool DynamicForSlopes::probeGround()
{
    if (!freeAt(0, 1)) {
        // Standing only when still supported one pixel to either side.
        if (freeAt(-1, 3))
            return false;
        return !freeAt(1, 3);
    }
    if (!freeAt(0, 2)) {
        // A one-pixel gap: a step or a slope edge beside counts as ground.
        if ((!freeAt(1, 1) && freeAt(1, 0)) || (!freeAt(-1, 1) && freeAt(-1, 0)) || (!freeAt(1, 0) && freeAt(1, -1)) ||
            (!freeAt(-1, 0) && freeAt(-1, -1)))
            return true;
    }
    if (freeAt(0, 3))
        return false;
    if (!freeAt(1, 1) && freeAt(1, 0))
        return true;
    if (freeAt(-1, 1))
        return false;
    return freeAt(-1, 0);
}

bool DynamicForSlopes::snapDown()
{
    for (int j = 1; j <= 3; ++j)
        if (!freeAt(0, static_cast<float>(j))) {
            position.y += static_cast<float>(j - 1);
            return true;
        }
    return false;
}

void DynamicForSlopes::moveAndCollide(float dt, float extraVx, float extraVy)
{
    clearContacts();
    const float totalX = remX + dt * (extraVx + vx);
    const float totalY = remY + dt * (extraVy + vy);
    const int stepsX = amb::truncToInt(totalX);
    const int stepsY = amb::truncToInt(totalY);

    if (stepsX != 0) {
        const int s = stepsX > 0 ? 1 : -1;
        const float fs = static_cast<float>(s);
        int left = std::abs(stepsX);
        ground = probeGround();
        // On the ground: follow it down slopes, snapping before and after each step.
        while (ground && left > 0) {
            if (!freeAt(fs, 0))
                break;
            ground = snapDown();
            position.x += fs;
            --left;
            ground = snapDown();
        }
        // In the air or against something: climb up to two pixels per step.
        for (; left > 0; --left) {
            if (freeAt(fs, 0)) {
                position.x += fs;
            } else if (freeAt(fs, -1)) {
                position.x += fs;
                position.y -= 1;
            } else if (freeAt(fs, -2)) {
                position.y -= 1;
            } else {
                (s > 0 ? contactRight : contactLeft) = 1;
                break;
            }
        }
    }

    if (stepsY > 0) {
        for (int i = 0; i < stepsY; ++i) {
            if (freeAt(0, 1)) {
                position.y += 1;
            } else if (freeAt(-1, 1) && freeAt(-1, 2) && freeAt(-1, 3)) {
                // Slide off a corner rather than rest on its tip.
                position.x -= 1;
                position.y += 1;
            } else if (freeAt(1, 1) && freeAt(1, 2) && freeAt(1, 3)) {
                position.x += 1;
                position.y += 1;
            } else {
                contactDown = 1;
                break;
            }
        }
    } else if (stepsY < 0) {
        for (int i = 0; i < -stepsY; ++i) {
            if (freeAt(0, -1)) {
                position.y -= 1;
            } else if (freeAt(-1, -1) && freeAt(-1, -2)) {
                position.x -= 1;
                position.y -= 1;
            } else if (freeAt(1, -1) && freeAt(1, -2)) {
                position.x += 1;
                position.y -= 1;
            } else {
                contactUp = 1;
                break;
            }
        }
    }

    // From the totals, also when the move was blocked or snapped.
    remX = totalX - static_cast<float>(stepsX);
    remY = totalY - static_cast<float>(stepsY);
    ground = probeGround();
}

void DynamicForSlopes::stepPhysics(
    float dt, float gravity, float extraVx, float extraVy, float frictionX, float frictionY, float groundFactor, bool)
{
    float f = frictionX;
    if (vy < 0) {
        vy += gravity * dt;
    } else if (onGround()) {
        vy = 0;
        f = frictionX * groundFactor;
    } else {
        vy += gravity * dt;
    }
    vx = towardZero(vx, f * dt);
    vy = towardZero(vy, frictionY * dt);
    moveAndCollide(dt, extraVx, extraVy);
}

} // namespace terra
