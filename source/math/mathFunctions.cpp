// Scalar and angle helpers. Angles go through the float pi, as the game's
// motion code has always computed them.
#include "math/mathFunctions.h"

#include <cmath>
#include <cstdint>

namespace amb {

float sign(float v)
{
    // NaN fails both tests, so it gives 0.
    if (v > 0.0f)
        return 1.0f;
    if (v < 0.0f)
        return -1.0f;
    return 0.0f;
}

float abs(float v) { return std::fabs(v); }

float lendirx(float len, float dir) { return len * std::cos(dir * m_pi / 180.0f); }

// The sign is flipped because y grows downward: lendiry(10, 90) is -10, a step up the screen.
float lendiry(float len, float dir) { return -len * std::sin(dir * m_pi / 180.0f); }

float lendirx(float dir) { return lendirx(1.0f, dir); }

float lendiry(float dir) { return lendiry(1.0f, dir); }

float pointDirection(float x1, float y1, float x2, float y2)
{
    // y1 - y2 flips the downward y: from (0, 0) to (0, -10), which is straight up, atan2(10, 0)
    // gives 90 degrees.
    const double radians = std::atan2(static_cast<double>(y1 - y2), static_cast<double>(x2 - x1));
    float degrees = static_cast<float>(radians * 180.0 / static_cast<double>(m_pi));
    if (degrees < 0.0f) {
        degrees += 360.0f;
        // A turn just short of zero rounds up to 360 in float; that is direction 0.
        if (degrees >= 360.0f)
            degrees = 0.0f;
    }
    return degrees;
}

float pointDistance(float x1, float y1, float x2, float y2)
{
    // The differences and their squares are taken in double, so large coordinates do not overflow
    // a float square.
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

// fmod keeps the sign of a - b, which gives (-360, 360); adding 540 makes it positive, and the
// second fmod brings it into [0, 360). For a = 10 and b = 350 the steps are -340, 200, 200, then
// 20.
float angleDifference(float a, float b) { return std::fmod(std::fmod(a - b, 360.0f) + 540.0f, 360.0f) - 180.0f; }

int angleDifferencei(int a, int b)
{
    // 64-bit so that far-apart arguments cannot overflow the subtraction.
    const std::int64_t d = static_cast<std::int64_t>(a) - b;
    // These are the same steps with %: a = -170 and b = 170 give d = -340, then 200, then 20.
    return static_cast<int>((d % 360 + 540) % 360 - 180);
}

float crossProduct(float x1, float y1, float x2, float y2) { return x1 * y2 - x2 * y1; }

float dotProduct(float x1, float y1, float x2, float y2) { return x1 * x2 + y1 * y2; }

float pointDistanceToLine(float px, float py, float x1, float y1, float x2, float y2)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    // For the line from (0, 0) to (1, 0), the point (0, 1), which is below it on screen, gives -1.
    return crossProduct(px - x1, py - y1, dx, dy) / std::sqrt(dx * dx + dy * dy);
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

float clamp(float v, float lo, float hi)
{
    if (v < lo)
        return lo;
    if (v > hi)
        return hi;
    return v;
}

int clampi(int v, int lo, int hi)
{
    if (v < lo)
        return lo;
    if (v > hi)
        return hi;
    return v;
}

float limitValue(float v, float limit)
{
    const float l = std::fabs(limit);
    return clamp(v, -l, l);
}

float limitValue(float v, float a, float b)
{
    const float lo = std::fabs(a);
    const float hi = std::fabs(b);
    // Zero takes the positive branch, so it comes out as |a|; limitValue(-0.2, 1, 5) gives -1.
    if (v >= 0.0f) {
        if (v < lo)
            return lo;
        if (v > hi)
            return hi;
        return v;
    }
    if (v > -lo)
        return -lo;
    if (v < -hi)
        return -hi;
    return v;
}

float mergeAngle(float a, float b, float t)
{
    // The unit vectors are blended rather than the angles, so 350 and 10 at t = 0.5 give about 0,
    // not 180.
    const float x = lerp(lendirx(a), lendirx(b), t);
    const float y = lerp(lendiry(a), lendiry(b), t);
    return pointDirection(0.0f, 0.0f, x, y);
}

int pow2ceil(int n)
{
    if (n <= 0)
        return 0;
    // 1 << 30 is the largest power of two an int holds, and doubling past it would overflow.
    if (n > (1 << 30))
        return 0;
    int p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

} // namespace amb
