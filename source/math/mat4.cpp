// 4 by 4 float matrix (engine library only).
#include "math/mat4.h"

#ifdef AMB_LIBRARY_BUILD

#include <cmath>

namespace amb {

Mat4 Mat4::operator+(const Mat4& b) const
{
    // r starts as all zeros, and the loop overwrites all 16 elements, so none of the default zeros
    // reach the result.
    Mat4 r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = m[i] + b.m[i];
    return r;
}

Mat4 Mat4::operator-(const Mat4& b) const
{
    Mat4 r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = m[i] - b.m[i];
    return r;
}

Mat4 Mat4::operator*(const Mat4& b) const
{
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k)
                s += m[4 * row + k] * b.m[4 * k + col];
            r.m[4 * row + col] = s;
        }
    return r;
}

// The product goes into a temporary before the assignment, so a *= a never reads an element it has
// already overwritten.
Mat4& Mat4::operator*=(const Mat4& b)
{
    *this = *this * b;
    return *this;
}

Mat4::Row Mat4::row1() const { return {m[0], m[1], m[2], m[3]}; }

Mat4::Row Mat4::row2() const { return {m[4], m[5], m[6], m[7]}; }

Mat4::Row Mat4::row3() const { return {m[8], m[9], m[10], m[11]}; }

Mat4::Row Mat4::row4() const { return {m[12], m[13], m[14], m[15]}; }

Vec3 Mat4::translationVector() const { return {m[12], m[13], m[14]}; }

// Only the diagonal is read, so this is the scale only for a matrix without rotation or shear.
Vec3 Mat4::scaleVector() const { return {m[0], m[5], m[10]}; }

Mat4 Mat4::lookAtLH(const Vec3& eye, const Vec3& target, const Vec3& up)
{
    const Vec3 zAxis = (target - eye).normalized();
    const Vec3 xAxis = up.cross(zAxis).normalized();
    // z and x are unit length and perpendicular, so their cross product needs no normalizing.
    const Vec3 yAxis = zAxis.cross(xAxis);
    // The axes fill the first three columns, and the bottom row holds minus each axis dotted with
    // the eye, so the eye maps to the origin and the target onto the positive z axis.
    return {xAxis.x, yAxis.x, zAxis.x, 0.0f, xAxis.y, yAxis.y, zAxis.y, 0.0f, xAxis.z, yAxis.z, zAxis.z, 0.0f,
        -xAxis.dot(eye), -yAxis.dot(eye), -zAxis.dot(eye), 1.0f};
}

Mat4 Mat4::perspectiveOffCenterLH(float l, float r, float b, float t, float zn, float zf)
{
    Mat4 p;
    p.m[0] = 2.0f * zn / (r - l);
    p.m[5] = 2.0f * zn / (t - b);
    p.m[8] = (l + r) / (l - r);
    p.m[9] = (t + b) / (b - t);
    p.m[10] = zf / (zf - zn);
    // With row vectors this makes the output w equal the input z, because m[15] stays 0 from the
    // zero matrix.
    p.m[11] = 1.0f;
    // Together with m[10], this maps z = zn to depth 0 and z = zf to depth 1 after the divide by
    // w: at zn, zn*zf/(zf-zn) - zn*zf/(zf-zn) = 0.
    p.m[14] = zn * zf / (zn - zf);
    return p;
}

Mat4 Mat4::perspectiveOffCenterRH(float l, float r, float b, float t, float zn, float zf)
{
    Mat4 p = perspectiveOffCenterLH(l, r, b, t, zn, zf);
    // Negating the third row flips every term that the view z feeds, so points in front lie at
    // negative z and w becomes -z.
    for (int i = 8; i < 12; ++i)
        p.m[i] = -p.m[i];
    return p;
}

Mat4 Mat4::perspectiveFovRH(float fovy, float aspect, float zn, float zf)
{
    // t is half the near plane's height, so fovy = pi/2 gives t = zn.
    const float t = zn * std::tan(fovy * 0.5f);
    return perspectiveOffCenterRH(-t * aspect, t * aspect, -t, t, zn, zf);
}

Mat4 Mat4::rotationQuaternion(const Quaternion& q)
{
    // Identity leaves the translation at zero and m[15] at 1, so only the 3 by 3 rotation part is
    // filled below.
    Mat4 r = Identity;
    r.m[0] = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    r.m[1] = 2.0f * (q.x * q.y + q.z * q.w);
    r.m[2] = 2.0f * (q.x * q.z - q.y * q.w);
    r.m[4] = 2.0f * (q.x * q.y - q.z * q.w);
    r.m[5] = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    r.m[6] = 2.0f * (q.y * q.z + q.x * q.w);
    r.m[8] = 2.0f * (q.x * q.z + q.y * q.w);
    r.m[9] = 2.0f * (q.y * q.z - q.x * q.w);
    r.m[10] = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    return r;
}

Mat4 Mat4::rotationYawPitchRoll(float yaw, float pitch, float roll)
{
    return rotationQuaternion(Quaternion::rotationYawPitchRoll(yaw, pitch, roll));
}

Mat4 Mat4::translation(float x, float y, float z)
{
    Mat4 t = Identity;
    t.m[12] = x;
    t.m[13] = y;
    t.m[14] = z;
    return t;
}

Mat4 Mat4::translation(const Vec3& v) { return translation(v.x, v.y, v.z); }

} // namespace amb

#endif // AMB_LIBRARY_BUILD
