// 4 by 4 float matrix of the engine library's 3D math: row-major storage,
// row vectors multiplied on the left (translation in m[12..14]).
// The game's build has no 3D math.
#pragma once

#ifdef AMB_LIBRARY_BUILD

#include "math/quaternion.h"
#include "math/vec3.h"

#pragma GCC visibility push(default)
namespace amb {

class Mat4 {
public:
    // One row of the matrix.
    struct Row {
        float x, y, z, w;
    };

    // Row r, column c at 4r + c.
    float m[16] = {};

    static const Mat4 Identity;

    // All zeros, not the identity.
    constexpr Mat4() = default;
    constexpr Mat4(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8, float m9,
        float m10, float m11, float m12, float m13, float m14, float m15)
        : m{m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15}
    {
    }

    Mat4 operator+(const Mat4& b) const;
    Mat4 operator-(const Mat4& b) const;
    // this * b: element (r, c) = sum over k of this(r, k) * b(k, c).
    Mat4 operator*(const Mat4& b) const;
    Mat4& operator*=(const Mat4& b);

    Row row1() const;
    Row row2() const;
    Row row3() const;
    Row row4() const;
    Vec3 translationVector() const;
    Vec3 scaleVector() const;

    static Mat4 lookAtLH(const Vec3& eye, const Vec3& target, const Vec3& up);
    static Mat4 perspectiveOffCenterLH(float l, float r, float b, float t, float zn, float zf);
    static Mat4 perspectiveOffCenterRH(float l, float r, float b, float t, float zn, float zf);
    // fovy in radians.
    static Mat4 perspectiveFovRH(float fovy, float aspect, float zn, float zf);
    // Rotation of a unit quaternion.
    static Mat4 rotationQuaternion(const Quaternion& q);
    static Mat4 rotationYawPitchRoll(float yaw, float pitch, float roll);
    static Mat4 translation(float x, float y, float z);
    static Mat4 translation(const Vec3& v);
};

inline constexpr Mat4 Mat4::Identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

} // namespace amb
#pragma GCC visibility pop

#endif // AMB_LIBRARY_BUILD
