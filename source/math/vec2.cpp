// Two-dimensional float vector.
#include "math/vec2.h"

#include <algorithm>
#include <cmath>

namespace amb {

bool Vec2::operator==(const Vec2& v) const { return x == v.x && y == v.y; }

bool Vec2::operator!=(const Vec2& v) const { return !(*this == v); }

Vec2 Vec2::operator+(const Vec2& v) const { return {x + v.x, y + v.y}; }

Vec2 Vec2::operator-(const Vec2& v) const { return {x - v.x, y - v.y}; }

Vec2& Vec2::operator+=(const Vec2& v)
{
    x += v.x;
    y += v.y;
    return *this;
}

Vec2& Vec2::operator-=(const Vec2& v)
{
    x -= v.x;
    y -= v.y;
    return *this;
}

Vec2& Vec2::operator*=(float s)
{
    x *= s;
    y *= s;
    return *this;
}

Vec2& Vec2::operator/=(float s)
{
    x /= s;
    y /= s;
    return *this;
}

// Dot product; scalar, both dot overloads and the static dot all forward here.
float Vec2::operator*(const Vec2& v) const { return x * v.x + y * v.y; }

float Vec2::scalar(const Vec2& v) const { return *this * v; }

float Vec2::dot(const Vec2& v) const { return *this * v; }

float Vec2::cross(const Vec2& v) const { return x * v.y - y * v.x; }

// Scales this vector, not v: UnitX.project((3, 4)) gives (3, 0).
Vec2 Vec2::project(const Vec2& v) const { return dot(v) * *this; }

float Vec2::length() const { return std::sqrt(x * x + y * y); }

float Vec2::lengthSquared() const { return x * x + y * y; }

void Vec2::normalize()
{
    const float l = length();
    x /= l;
    y /= l;
}

Vec2 Vec2::normalized() const
{
    Vec2 v = *this;
    v.normalize();
    return v;
}

// Compares the squared length with 1 to skip the square root, so the 1e-6 tolerance applies to the
// square.
bool Vec2::isNormalized() const { return std::fabs(x * x + y * y - 1.0f) < 1e-6f; }

void Vec2::rotate(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Both new components are computed before either is written, since each needs the old x and y.
    const float nx = x * c - y * s;
    const float ny = y * c + x * s;
    x = nx;
    y = ny;
}

void Vec2::rotate(const Vec2& center, float angle)
{
    // Rotates about center by moving it to the origin, rotating, then moving back.
    Vec2 d = *this - center;
    d.rotate(angle);
    *this = d + center;
}

Vec2 Vec2::rotated(float angle) const
{
    Vec2 v = *this;
    v.rotate(angle);
    return v;
}

Vec2 Vec2::rotated(const Vec2& center, float angle) const
{
    Vec2 v = *this;
    v.rotate(center, angle);
    return v;
}

float Vec2::angle() const { return std::atan2(y, x); }

// atan2 of cross and dot gives the signed angle in (-pi, pi]: UnitX.angle(UnitY) is pi/2 and
// UnitY.angle(UnitX) is -pi/2.
float Vec2::angle(const Vec2& v) const { return std::atan2(cross(v), dot(v)); }

float Vec2::angle(const Vec2& a, const Vec2& b) const { return (a - *this).angle(b - *this); }

float& Vec2::operator[](int i) { return i == 0 ? x : y; }

float Vec2::operator[](int i) const { return i == 0 ? x : y; }

// u weights b and v weights c: u = v = 0 gives a, and u = 1 with v = 0 gives b.
Vec2 Vec2::barycentric(Vec2 a, Vec2 b, Vec2 c, float u, float v) { return a + u * (b - a) + v * (c - a); }

Vec2 Vec2::clamp(Vec2 v, Vec2 lo, Vec2 hi)
{
    // min is applied before max, so where lo exceeds hi on an axis the result is lo.
    return {std::max(lo.x, std::min(v.x, hi.x)), std::max(lo.y, std::min(v.y, hi.y))};
}

float Vec2::distance(Vec2 a, Vec2 b) { return (b - a).length(); }

float Vec2::distanceSquared(Vec2 a, Vec2 b) { return (b - a).lengthSquared(); }

float Vec2::dot(Vec2 a, Vec2 b) { return a * b; }

float Vec2::cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

Vec2 Vec2::lerp(Vec2 a, Vec2 b, float t) { return a + t * (b - a); }

Vec2 Vec2::smoothStep(Vec2 a, Vec2 b, float t)
{
    // Clamps t to [0, 1] before the curve 3t^2 - 2t^3: t = 0.25 gives 0.15625, and t = 2 gives b.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float s = t * t * (3.0f - 2.0f * t);
    return a + s * (b - a);
}

Vec2 Vec2::hermite(Vec2 p1, Vec2 t1, Vec2 p2, Vec2 t2, float s)
{
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Cubic Hermite basis: s = 0 gives p1 and s = 1 gives p2, with t1 and t2 as the tangents
    // there.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * p1 + (s3 - 2.0f * s2 + s) * t1 + (3.0f * s2 - 2.0f * s3) * p2 +
        (s3 - s2) * t2;
}

Vec2 Vec2::catmullRom(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4, float s)
{
    const float s2 = s * s;
    const float s3 = s2 * s;
    // The curve passes through p2 at s = 0 and p3 at s = 1; p1 and p4 only shape the tangents.
    return 0.5f *
        (2.0f * p2 + s * (p3 - p1) + s2 * (2.0f * p1 - 5.0f * p2 + 4.0f * p3 - p4) +
            s3 * (3.0f * p2 - p1 - 3.0f * p3 + p4));
}

Vec2 Vec2::max(Vec2 a, Vec2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

Vec2 Vec2::min(Vec2 a, Vec2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }

// Mirrors v about the line whose normal is n when n has length 1: v = (1, -1) with n = (0, 1)
// gives (1, 1).
Vec2 Vec2::reflect(Vec2 v, Vec2 n) { return v - 2.0f * (v * n) * n; }

Vec2 operator*(const Vec2& v, float s) { return {v.x * s, v.y * s}; }

Vec2 operator*(float s, const Vec2& v) { return {v.x * s, v.y * s}; }

Vec2 operator/(const Vec2& v, float s) { return {v.x / s, v.y / s}; }

Vec2 operator/(float s, const Vec2& v) { return v / s; }

} // namespace amb
