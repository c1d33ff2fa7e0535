// Rotation quaternion of the engine library's 3D math (angles in radians).
// The game's build has no 3D math.
#pragma once

#ifdef AMB_LIBRARY_BUILD

#include "math/vec3.h"

#pragma GCC visibility push(default)
namespace amb {

class Quaternion {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    Quaternion operator+(const Quaternion& q) const;
    Quaternion operator-(const Quaternion& q) const;
    Quaternion operator-() const;
    // Hamilton product this * q.
    Quaternion operator*(const Quaternion& q) const;

    // Rotation angle; 0 when x, y and z are all 0.
    float angle() const;
    // Unit rotation axis; UnitX when the vector part is zero.
    Vec3 axis() const;

    float dot(const Quaternion& q) const;
    float length() const;
    float lengthSquared() const;

    // In place. invert and normalize leave a zero quaternion unchanged.
    void conjugate();
    void invert();
    void normalize();

    static Quaternion rotationYawPitchRoll(float yaw, float pitch, float roll);
};

} // namespace amb
#pragma GCC visibility pop

#endif // AMB_LIBRARY_BUILD
