// Rotation quaternion (engine library only).
#include "math/quaternion.h"

#ifdef AMB_LIBRARY_BUILD

#include <algorithm>
#include <cmath>

namespace amb {

Quaternion Quaternion::operator+(const Quaternion& q) const { return {x + q.x, y + q.y, z + q.z, w + q.w}; }

Quaternion Quaternion::operator-(const Quaternion& q) const { return {x - q.x, y - q.y, z - q.z, w - q.w}; }

Quaternion Quaternion::operator-() const { return {-x, -y, -z, -w}; }

Quaternion Quaternion::operator*(const Quaternion& q) const
{
    // Hamilton product with w as the scalar part; swapping the operands flips the sign of the
    // cross terms, so it does not commute.
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
        w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
}

float Quaternion::angle() const
{
    if (x == 0.0f && y == 0.0f && z == 0.0f)
        return 0.0f;
    // w is clamped because a quaternion slightly off unit length can have |w| above 1, where acos
    // gives a non-number. w = 1 gives angle 0 and w = 0 gives pi.
    return 2.0f * std::acos(std::clamp(w, -1.0f, 1.0f));
}

Vec3 Quaternion::axis() const
{
    const Vec3 v(x, y, z);
    const float l = v.length();
    if (l == 0.0f)
        return Vec3::UnitX;
    return v / l;
}

float Quaternion::dot(const Quaternion& q) const { return x * q.x + y * q.y + z * q.z + w * q.w; }

float Quaternion::length() const { return std::sqrt(lengthSquared()); }

float Quaternion::lengthSquared() const { return x * x + y * y + z * z + w * w; }

void Quaternion::conjugate()
{
    // Negating the vector part gives the inverse only for a unit quaternion.
    x = -x;
    y = -y;
    z = -z;
}

void Quaternion::invert()
{
    // The inverse is the conjugate divided by the squared length: (0, 0, 0, 2) has l2 = 4 and
    // becomes (0, 0, 0, 0.5).
    const float l2 = lengthSquared();
    if (l2 == 0.0f)
        return;
    x = -x / l2;
    y = -y / l2;
    z = -z / l2;
    w = w / l2;
}

void Quaternion::normalize()
{
    const float l = length();
    if (l == 0.0f)
        return;
    x /= l;
    y /= l;
    z /= l;
    w /= l;
}

Quaternion Quaternion::rotationYawPitchRoll(float yaw, float pitch, float roll)
{
    // Uses half angles. Pitch alone gives (sin(pitch/2), 0, 0, cos), yaw alone gives (0,
    // sin(yaw/2), 0, cos) and roll alone gives (0, 0, sin(roll/2), cos), so pitch turns about x,
    // yaw about y and roll about z.
    const float cy = std::cos(yaw * 0.5f), sy = std::sin(yaw * 0.5f);
    const float cp = std::cos(pitch * 0.5f), sp = std::sin(pitch * 0.5f);
    const float cr = std::cos(roll * 0.5f), sr = std::sin(roll * 0.5f);
    return {cy * sp * cr + sy * cp * sr, sy * cp * cr - cy * sp * sr, cy * cp * sr - sy * sp * cr,
        cy * cp * cr + sy * sp * sr};
}

} // namespace amb

#endif // AMB_LIBRARY_BUILD
