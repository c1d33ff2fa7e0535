// Three-dimensional float vector (engine library only).
#include "math/vec3.h"

#ifdef AMB_LIBRARY_BUILD

#include <algorithm>
#include <cmath>

namespace amb {

bool Vec3::operator==(const Vec3& v) const { return x == v.x && y == v.y && z == v.z; }

bool Vec3::operator!=(const Vec3& v) const { return !(*this == v); }

Vec3 Vec3::operator+(const Vec3& v) const { return {x + v.x, y + v.y, z + v.z}; }

Vec3 Vec3::operator-(const Vec3& v) const { return {x - v.x, y - v.y, z - v.z}; }

Vec3& Vec3::operator+=(const Vec3& v)
{
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}

Vec3& Vec3::operator-=(const Vec3& v)
{
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}

Vec3& Vec3::operator*=(float s)
{
    x *= s;
    y *= s;
    z *= s;
    return *this;
}

Vec3& Vec3::operator/=(float s)
{
    x /= s;
    y /= s;
    z /= s;
    return *this;
}

// Dot product; scalar, both dot overloads and the static dot all forward here.
float Vec3::operator*(const Vec3& v) const { return x * v.x + y * v.y + z * v.z; }

float Vec3::scalar(const Vec3& v) const { return *this * v; }

float Vec3::dot(const Vec3& v) const { return *this * v; }

// Right-handed: UnitX crossed with UnitY gives (0, 0, 1), and swapping the operands negates the
// result.
Vec3 Vec3::cross(const Vec3& v) const { return {y * v.z - v.y * z, v.x * z - x * v.z, x * v.y - v.x * y}; }

float Vec3::length() const { return std::sqrt(x * x + y * y + z * z); }

float Vec3::lengthSquared() const { return x * x + y * y + z * z; }

// Has no length check: a zero vector gives non-numbers in every component, so callers test the
// length first.
void Vec3::normalize()
{
    const float l = length();
    x /= l;
    y /= l;
    z /= l;
}

Vec3 Vec3::normalized() const
{
    Vec3 v = *this;
    v.normalize();
    return v;
}

// Tests the squared length against 1 within 1e-6, without a square root.
bool Vec3::isNormalized() const { return std::fabs(x * x + y * y + z * z - 1.0f) < 1e-6f; }

// Index 0 is x, 1 is y, and any other index is z.
float& Vec3::operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

float Vec3::operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

Vec3 Vec3::barycentric(Vec3 a, Vec3 b, Vec3 c, float u, float v) { return a + u * (b - a) + v * (c - a); }

Vec3 Vec3::clamp(Vec3 v, Vec3 lo, Vec3 hi)
{
    // Each axis is clamped with min first, so lo wins where it exceeds hi.
    return {
        std::max(lo.x, std::min(v.x, hi.x)), std::max(lo.y, std::min(v.y, hi.y)), std::max(lo.z, std::min(v.z, hi.z))};
}

float Vec3::distance(Vec3 a, Vec3 b) { return (b - a).length(); }

float Vec3::distanceSquared(Vec3 a, Vec3 b) { return (b - a).lengthSquared(); }

float Vec3::dot(Vec3 a, Vec3 b) { return a * b; }

Vec3 Vec3::cross(Vec3 a, Vec3 b) { return a.cross(b); }

Vec3 Vec3::lerp(Vec3 a, Vec3 b, float t) { return a + t * (b - a); }

Vec3 Vec3::smoothStep(Vec3 a, Vec3 b, float t)
{
    // t is clamped to [0, 1], then shaped by 3t^2 - 2t^3: t = 0.5 stays 0.5 and t = 0.25 gives
    // 0.15625.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float s = t * t * (3.0f - 2.0f * t);
    return a + s * (b - a);
}

Vec3 Vec3::hermite(Vec3 p1, Vec3 t1, Vec3 p2, Vec3 t2, float s)
{
    const float s2 = s * s;
    const float s3 = s2 * s;
    // The Hermite weights of the two points sum to 1: s = 0 returns p1 and s = 1 returns p2.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * p1 + (s3 - 2.0f * s2 + s) * t1 + (3.0f * s2 - 2.0f * s3) * p2 +
        (s3 - s2) * t2;
}

Vec3 Vec3::catmullRom(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4, float s)
{
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Passes through p2 at s = 0 and p3 at s = 1. At s = 0.5 the point weights are -1/16, 9/16,
    // 9/16 and -1/16.
    return 0.5f *
        (2.0f * p2 + s * (p3 - p1) + s2 * (2.0f * p1 - 5.0f * p2 + 4.0f * p3 - p4) +
            s3 * (3.0f * p2 - p1 - 3.0f * p3 + p4));
}

Vec3 Vec3::max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

Vec3 Vec3::min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }

Vec3 operator*(const Vec3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }

Vec3 operator*(float s, const Vec3& v) { return {v.x * s, v.y * s, v.z * s}; }

Vec3 operator/(const Vec3& v, float s) { return {v.x / s, v.y / s, v.z / s}; }

// Divides each component by s, the same as v / s.
Vec3 operator/(float s, const Vec3& v) { return v / s; }

} // namespace amb

#endif // AMB_LIBRARY_BUILD
