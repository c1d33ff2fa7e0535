// Emitter shapes: each particle is placed on its own, one burst of 1 each.
#include "sprite/partEmitter.h"

#include "core/random.h"
#include "sprite/partSystem.h"

#include <cmath>

namespace amb {

namespace {
// Scales rand() by 1/32767 for the two bell-shaped draws.
float unit() { return static_cast<float>(amb::rand()) / 32767.0f; }
} // namespace

float PartEmitterRegion::sample(float lo, float hi) const
{
    // In the uniform case the draw is scaled directly between lo and hi.
    if (!gaussian)
        return lo + static_cast<float>(amb::rand()) * (hi - lo) / 32767.0f;
    const float u = unit();
    const float v = unit();
    // A Box-Muller normal draw divided by 2.9, so most values fall within -1..1.
    float g = std::cos(6.2831855f * v) * std::sqrt(-2.0f * std::log(u)) / 2.9f;
    // The result is shifted to 0..2 so the return spans lo..hi. Values outside the spread are
    // pinned to 1.3 or 0.7 rather than to the edges.
    if (g > 1.0f)
        g = 1.3f;
    else if (g < -1.0f)
        g = 0.7f;
    else
        g = g + 1.0f;
    return lo + g * (hi - lo) * 0.5f;
}

void PartEmitterPoint::burst(
    PartSystem& system, float x, float y, const std::shared_ptr<PartType>& type, unsigned int count) const
{
    for (unsigned int i = 0; i < count; ++i)
        system.burst(x, y, type, 1);
}

void PartEmitterRectangle::burst(
    PartSystem& system, float x, float y, const std::shared_ptr<PartType>& type, unsigned int count) const
{
    for (unsigned int i = 0; i < count; ++i) {
        // y is drawn before x, so each particle takes two random values in that order. Swapping
        // them changes the placements for a given random sequence.
        const float dy = sample(y1, y2);
        const float dx = sample(x1, x2);
        system.burst(x + dx, y + dy, type, 1);
    }
}

PartEmitterEllipse::PartEmitterEllipse(float x1, float y1, float x2, float y2, bool gaussian)
    : PartEmitterRegion(x1, y1, x2, y2, gaussian)
{
    // Centre and radii must be derived before any burst, because burst reads only them and not the
    // corners.
    updateBounds();
}

void PartEmitterEllipse::updateBounds()
{
    centerX = (x1 + x2) / 2;
    centerY = (y1 + y2) / 2;
    radiusX = (x2 - x1) / 2;
    radiusY = (y2 - y1) / 2;
}

void PartEmitterEllipse::burst(
    PartSystem& system, float x, float y, const std::shared_ptr<PartType>& type, unsigned int count) const
{
    for (unsigned int i = 0; i < count; ++i) {
        float u, v;
        do {
            // Uses rejection in the unit disc: pairs on or outside the circle are drawn again,
            // then scaled by the radii. A point exactly on the boundary is never accepted.
            u = sample(-1.0f, 1.0f);
            v = sample(-1.0f, 1.0f);
        } while (u * u + v * v >= 1.0f);
        system.burst(x + centerX + u * radiusX, y + centerY + v * radiusY, type, 1);
    }
}

void PartEmitterDiamond::burst(
    PartSystem& system, float x, float y, const std::shared_ptr<PartType>& type, unsigned int count) const
{
    for (unsigned int i = 0; i < count; ++i) {
        float u = 0.0f, v = 0.0f;
        if (radiusX == 0.0f || radiusY == 0.0f) {
            // A flat diamond is a segment (or its centre): the test below
            // would divide by zero and never accept a draw.
            if (radiusX != 0.0f)
                u = sample(-radiusX, radiusX);
            if (radiusY != 0.0f)
                v = sample(-radiusY, radiusY);
        } else {
            do {
                // Pairs are drawn in the bounding rectangle until they fall strictly inside the
                // diamond, where |u|/radiusX + |v|/radiusY < 1.
                u = sample(-radiusX, radiusX);
                v = sample(-radiusY, radiusY);
            } while (!(std::fabs(u) / radiusX + std::fabs(v) / radiusY < 1.0f));
        }
        system.burst(x + centerX + u, y + centerY + v, type, 1);
    }
}

void PartEmitterLine::burst(
    PartSystem& system, float x, float y, const std::shared_ptr<PartType>& type, unsigned int count) const
{
    for (unsigned int i = 0; i < count; ++i) {
        // For a slanted line, y follows from the sampled x. On a line from (0,0) to (10,20), x 5
        // gives y 10 above the burst's y.
        if (x1 != x2) {
            const float h = sample(x1, x2);
            const float py = y1 == y2 ? y + y1 : y + y1 + (h - x1) * (y2 - y1) / (x2 - x1);
            system.burst(x + h, py, type, 1);
        } else {
            // A vertical line samples along y only.
            system.burst(x + x1, y + sample(y1, y2), type, 1);
        }
    }
}

} // namespace amb
