// The engine library's 3D math: Vec3, Mat4 (row vectors on the left) and Quaternion.
#include "math/mat4.h"
#include "math/mathFunctions.h"
#include "math/quaternion.h"
#include "math/vec3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using amb::Mat4;
using amb::Quaternion;
using amb::Vec3;

// Compares all 16 entries of the flat m array one by one. Callers that pass a tolerance of 0
// require exact equality, and a failure still names the entry.
void expectNear(const Mat4& a, const Mat4& b, float tolerance = 1e-6f)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a.m[i], b.m[i], tolerance) << "element " << i;
}

// Checks a vector component by component. The default tolerance of 1e-6 suits results that come
// from square roots or trigonometry.
void expectNear(const Vec3& v, float x, float y, float z, float tolerance = 1e-6f)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

// Entry i holds i + 1, so rows can be read off directly: row 2 is 5..8, row 4 starts 13, 14, 15,
// and the diagonal is 1, 6, 11.
Mat4 sample() { return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}; }

TEST(Vec3, ArithmeticAndProducts)
{
    EXPECT_EQ(Vec3::Zero, Vec3(0, 0, 0));
    EXPECT_EQ(Vec3::UnitX, Vec3(1, 0, 0));
    EXPECT_EQ(Vec3::UnitY, Vec3(0, 1, 0));
    EXPECT_EQ(Vec3::UnitZ, Vec3(0, 0, 1));
    EXPECT_EQ(Vec3::One, Vec3(1, 1, 1));
    EXPECT_EQ(Vec3(1, 2, 3) + Vec3(1, 1, 1), Vec3(2, 3, 4));
    EXPECT_EQ(Vec3(1, 2, 3) - Vec3(1, 1, 1), Vec3(0, 1, 2));
    EXPECT_NE(Vec3(1, 2, 3), Vec3(1, 2, 4));
    Vec3 v(2, 4, 6);
    // Trace of the compound operators: (2,4,6) / 2 = (1,2,3), then * 3 = (3,6,9), then + 1 =
    // (4,7,10), then minus (0,0,10) = (4,7,0).
    v /= 2;
    v *= 3;
    v += Vec3(1, 1, 1);
    v -= Vec3(0, 0, 10);
    EXPECT_EQ(v, Vec3(4, 7, 0));
    EXPECT_EQ(2.0f * Vec3(1, 2, 3), Vec3(2, 4, 6));
    EXPECT_EQ(Vec3(1, 2, 3) * 2.0f, Vec3(2, 4, 6));
    // Despite the operand order, this expects each component divided by the scalar: 10/5, 20/5 and
    // 40/5 give (2, 4, 8).
    EXPECT_EQ(5.0f / Vec3(10, 20, 40), Vec3(2, 4, 8));

    const Vec3 a(1, 2, 3), b(4, 5, 6);
    // Between two vectors, operator* is the dot product: 1*4 + 2*5 + 3*6 = 32. The member, static
    // and scalar forms must agree.
    EXPECT_EQ(a * b, 32.0f);
    EXPECT_EQ(a.dot(b), 32.0f);
    EXPECT_EQ(a.scalar(b), 32.0f);
    EXPECT_EQ(Vec3::dot(a, b), 32.0f);
    // Cross product componentwise: (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3).
    EXPECT_EQ(a.cross(b), Vec3(-3, 6, -3));
    EXPECT_EQ(Vec3::cross(Vec3::UnitX, Vec3::UnitY), Vec3::UnitZ);
    // Swapping the operands flips the sign, and x cross y gives +z.
    EXPECT_EQ(Vec3::cross(Vec3::UnitY, Vec3::UnitX), Vec3(0, 0, -1));
}

TEST(Vec3, LengthIndexingAndHelpers)
{
    Vec3 v(2, 3, 6);
    // (2,3,6) is chosen so the length is exact: 4 + 9 + 36 = 49 and the square root is 7, which
    // lets EXPECT_EQ compare without tolerance.
    EXPECT_EQ(v.length(), 7.0f);
    EXPECT_EQ(v.lengthSquared(), 49.0f);
    expectNear(v.normalized(), 2.0f / 7, 3.0f / 7, 6.0f / 7);
    EXPECT_TRUE(v.normalized().isNormalized());
    EXPECT_FALSE(v.isNormalized());
    EXPECT_EQ(v[0], 2.0f);
    EXPECT_EQ(v[1], 3.0f);
    EXPECT_EQ(v[2], 6.0f);
    // This expects an index past 2 to read z, the same as index 2.
    EXPECT_EQ(v[9], 6.0f);
    // operator[] returns a writable reference, so writing index 1 changes y.
    v[1] = 8;
    EXPECT_EQ(v.y, 8.0f);

    EXPECT_EQ(Vec3::clamp(Vec3(-1, 5, 12), Vec3(0, 0, 0), Vec3(10, 10, 10)), Vec3(0, 5, 10));
    EXPECT_EQ(Vec3::distance(Vec3(1, 1, 1), Vec3(3, 4, 7)), 7.0f);
    EXPECT_EQ(Vec3::distanceSquared(Vec3(1, 1, 1), Vec3(3, 4, 7)), 49.0f);
    EXPECT_EQ(Vec3::lerp(Vec3(0, 0, 0), Vec3(4, 8, 12), 0.25f), Vec3(1, 2, 3));
    // Result is first + 0.5 * (second - first) + 0.25 * (third - first) = (0,0,0) + (2,0,0) +
    // (0,0,2).
    EXPECT_EQ(Vec3::barycentric(Vec3(0, 0, 0), Vec3(4, 0, 0), Vec3(0, 0, 8), 0.5f, 0.25f), Vec3(2, 0, 2));
    EXPECT_EQ(Vec3::max(Vec3(1, 5, 3), Vec3(2, 4, 3)), Vec3(2, 5, 3));
    EXPECT_EQ(Vec3::min(Vec3(1, 5, 3), Vec3(2, 4, 3)), Vec3(1, 4, 3));
    // At amount 0.5 the smooth curve lands on the midpoint. At 3.0 the result stays at the end
    // vector rather than overshooting.
    EXPECT_EQ(Vec3::smoothStep(Vec3(0, 0, 0), Vec3(2, 4, 8), 0.5f), Vec3(1, 2, 4));
    EXPECT_EQ(Vec3::smoothStep(Vec3(0, 0, 0), Vec3(2, 4, 8), 3.0f), Vec3(2, 4, 8));
    // At amount 1 the Hermite curve returns the second position whatever the tangents are.
    EXPECT_EQ(Vec3::hermite(Vec3(1, 2, 3), Vec3(1, 0, 0), Vec3(4, 5, 6), Vec3(0, 1, 0), 1.0f), Vec3(4, 5, 6));
    // Catmull-Rom passes through the two middle points: amount 0 gives the second point and amount
    // 1 gives the third.
    EXPECT_EQ(Vec3::catmullRom(Vec3(0, 0, 0), Vec3(1, 1, 1), Vec3(2, 0, 2), Vec3(3, 1, 3), 0.0f), Vec3(1, 1, 1));
    EXPECT_EQ(Vec3::catmullRom(Vec3(0, 0, 0), Vec3(1, 1, 1), Vec3(2, 0, 2), Vec3(3, 1, 3), 1.0f), Vec3(2, 0, 2));
}

TEST(Mat4, ConstructionAndProducts)
{
    // A default-constructed Mat4 is all zeros, not the identity.
    const Mat4 zero;
    for (float e : zero.m)
        EXPECT_EQ(e, 0.0f);
    const Mat4 m = sample();
    expectNear(zero * m, zero, 0.0f);
    expectNear(m * zero, zero, 0.0f);
    expectNear(Mat4::Identity * m, m, 0.0f);
    expectNear(m * Mat4::Identity, m, 0.0f);

    const Mat4 a(1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    const Mat4 b(5, 6, 0, 0, 7, 8, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    // The top-left 2x2 blocks multiply as [[1,2],[3,4]] times [[5,6],[7,8]] = [[19,22],[43,50]].
    // m[0], m[1] hold row 1 and m[4], m[5] hold row 2, so storage is row by row.
    const Mat4 ab = a * b;
    EXPECT_EQ(ab.m[0], 19.0f);
    EXPECT_EQ(ab.m[1], 22.0f);
    EXPECT_EQ(ab.m[4], 43.0f);
    EXPECT_EQ(ab.m[5], 50.0f);
    Mat4 c = a;
    // In-place *= must give exactly the same matrix as the binary product.
    c *= b;
    expectNear(c, ab, 0.0f);

    const Mat4 sum = m + m;
    const Mat4 diff = m - m;
    for (int i = 0; i < 16; ++i) {
        // Because sample's entry i is i + 1, the sum is 2(i + 1) and the difference is 0.
        EXPECT_EQ(sum.m[i], 2.0f * (i + 1));
        EXPECT_EQ(diff.m[i], 0.0f);
    }
}

TEST(Mat4, RowsAndTranslation)
{
    const Mat4 m = sample();
    // Rows are numbered from 1: row2 covers entries 4..7, which hold 5..8 in sample.
    const Mat4::Row r2 = m.row2();
    EXPECT_EQ(r2.x, 5.0f);
    EXPECT_EQ(r2.w, 8.0f);
    EXPECT_EQ(m.row1().x, 1.0f);
    EXPECT_EQ(m.row3().z, 11.0f);
    EXPECT_EQ(m.row4().y, 14.0f);
    // The translation vector is the first three entries of row 4. The scale vector is the
    // diagonal, not the row lengths.
    EXPECT_EQ(m.translationVector(), Vec3(13, 14, 15));
    EXPECT_EQ(m.scaleVector(), Vec3(1, 6, 11));

    const Mat4 t = Mat4::translation(1, 2, 3);
    EXPECT_EQ(t.translationVector(), Vec3(1, 2, 3));
    EXPECT_EQ(t.scaleVector(), Vec3(1, 1, 1));
    // Row vectors: translations compose by adding.
    expectNear(t * Mat4::translation(Vec3(4, 5, 6)), Mat4::translation(5, 7, 9), 0.0f);
}

TEST(Mat4, Projections)
{
    // With l=0, r=4, b=0, t=2, n=1, f=11: 2n/(r-l) = 0.5 and 2n/(t-b) = 1. Row 3 is (-1, -1,
    // f/(f-n) = 1.1, 1). The depth offset is -n*f/(f-n) = -1.1.
    const Mat4 lh = Mat4::perspectiveOffCenterLH(0, 4, 0, 2, 1, 11);
    const Mat4 expectedLh(0.5f, 0, 0, 0, 0, 1, 0, 0, -1, -1, 1.1f, 1, 0, 0, -1.1f, 0);
    expectNear(lh, expectedLh);
    // The right-handed form flips row 3 to (1, 1, f/(n-f) = -1.1, -1). The depth offset n*f/(n-f)
    // is still -1.1.
    const Mat4 rh = Mat4::perspectiveOffCenterRH(0, 4, 0, 2, 1, 11);
    const Mat4 expectedRh(0.5f, 0, 0, 0, 0, 1, 0, 0, 1, 1, -1.1f, -1, 0, 0, -1.1f, 0);
    expectNear(rh, expectedRh);
    // A quarter turn of view at aspect 2: t = 1.
    const Mat4 fov = Mat4::perspectiveFovRH(amb::m_pi_2, 2.0f, 1, 11);
    const Mat4 expectedFov(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1.1f, -1, 0, 0, -1.1f, 0);
    expectNear(fov, expectedFov);
}

TEST(Mat4, LookAtLeftHanded)
{
    // The eye sits on -z looking at the origin, so the view axes equal the world axes. The
    // translation is -dot(z axis, eye) = -(0,0,1)·(0,0,-5) = 5.
    const Mat4 v = Mat4::lookAtLH(Vec3(0, 0, -5), Vec3(0, 0, 0), Vec3(0, 1, 0));
    expectNear(v, Mat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1));
    // Looking down -x from (3, 0, 0): the view's x axis is world z.
    const Mat4 side = Mat4::lookAtLH(Vec3(3, 0, 0), Vec3(0, 0, 0), Vec3(0, 1, 0));
    // The axes sit in the columns. The view z axis is (-1,0,0) and up cross z is (0,0,1), so row 1
    // reads (0, 0, -1) and row 3 reads (1, 0, 0). The offset is -(-1)*3 = 3.
    expectNear(side, Mat4(0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 3, 1));
}

TEST(Mat4, Rotations)
{
    // The identity quaternion, with w last, must give the identity exactly.
    expectNear(Mat4::rotationQuaternion(Quaternion(0, 0, 0, 1)), Mat4::Identity, 0.0f);
    expectNear(Mat4::rotationYawPitchRoll(0, 0, 0), Mat4::Identity, 0.0f);
    // Yaw turns about y: the x axis goes to -z.
    const Mat4 yaw = Mat4::rotationYawPitchRoll(amb::m_pi_2, 0, 0);
    // With row vectors, row i is the image of axis i, so row 1 = (0,0,-1) is where x goes.
    expectNear(yaw, Mat4(0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1));
    const Quaternion q = Quaternion::rotationYawPitchRoll(0.3f, -0.7f, 1.1f);
    // Tolerance 0: building the matrix from angles directly and through the quaternion must give
    // identical bits.
    expectNear(Mat4::rotationYawPitchRoll(0.3f, -0.7f, 1.1f), Mat4::rotationQuaternion(q), 0.0f);
    // A rotation matrix is orthonormal: M times its transpose is the identity.
    const Mat4 r = Mat4::rotationQuaternion(q);
    Mat4 transposed;
    // Fills every entry, swapping index 4i+j with 4j+i, so transposed's zero start does not
    // matter.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            transposed.m[4 * i + j] = r.m[4 * j + i];
    // The tolerance absorbs rounding from the 64 multiply-adds.
    expectNear(r * transposed, Mat4::Identity, 1e-6f);
}

TEST(Quaternion, Arithmetic)
{
    const Quaternion a(1, 2, 3, 4), b(5, 6, 7, 8);
    // The constructor order is x, y, z, w, so s = (6,8,10,12), d = (4,4,4,4) and n =
    // (-1,-2,-3,-4).
    const Quaternion s = a + b, d = b - a, n = -a;
    EXPECT_EQ(s.x, 6.0f);
    EXPECT_EQ(s.w, 12.0f);
    EXPECT_EQ(d.y, 4.0f);
    EXPECT_EQ(n.z, -3.0f);
    EXPECT_EQ(n.w, -4.0f);
    // The dot product is 5+12+21+32 = 70. The length squared is 1+4+9+16 = 30, and (0,3,0,4) has
    // length 5.
    EXPECT_EQ(a.dot(b), 70.0f);
    EXPECT_EQ(a.lengthSquared(), 30.0f);
    EXPECT_EQ(Quaternion(0, 3, 0, 4).length(), 5.0f);
    // A default quaternion is all zeros, not the identity rotation.
    const Quaternion empty;
    EXPECT_EQ(empty.lengthSquared(), 0.0f);

    // i j = k and j i = -k.
    const Quaternion i(1, 0, 0, 0), j(0, 1, 0, 0);
    const Quaternion ij = i * j, ji = j * i;
    EXPECT_EQ(ij.z, 1.0f);
    EXPECT_EQ(ji.z, -1.0f);
    // The x, y and w parts of i*j must all be zero, leaving only k.
    EXPECT_EQ(ij.x + ij.y + ij.w, 0.0f);
    const Quaternion ii = i * i;
    EXPECT_EQ(ii.w, -1.0f);
}

TEST(Quaternion, AngleAndAxis)
{
    EXPECT_EQ(Quaternion(0, 0, 0, 1).angle(), 0.0f);
    EXPECT_EQ(Quaternion().angle(), 0.0f);
    const float half = 0.6f;
    // The vector part holds the sine of the half angle 0.6 about y, and w holds its cosine. The
    // angle is 2 * 0.6 = 1.2 and the axis is (0,1,0).
    const Quaternion q(0, std::sin(half), 0, std::cos(half));
    EXPECT_NEAR(q.angle(), 1.2f, 1e-6f);
    expectNear(q.axis(), 0, 1, 0);
    // w outside [-1, 1] is limited, never a non-number.
    EXPECT_EQ(Quaternion(0.001f, 0, 0, 1.5f).angle(), 0.0f);
    EXPECT_NEAR(Quaternion(0.001f, 0, 0, -1.5f).angle(), 2 * amb::m_pi, 1e-5f);
    // With a zero vector part the axis falls back to UnitX.
    EXPECT_EQ(Quaternion(0, 0, 0, 1).axis(), Vec3::UnitX);
    // The axis is the normalized vector part: (0,0,-4) becomes (0,0,-1).
    expectNear(Quaternion(0, 0, -4, 1).axis(), 0, 0, -1);
}

TEST(Quaternion, InPlaceOperations)
{
    Quaternion c(1, 2, 3, 4);
    // conjugate works in place: it negates x, y and z and keeps w.
    c.conjugate();
    EXPECT_EQ(c.x, -1.0f);
    EXPECT_EQ(c.y, -2.0f);
    EXPECT_EQ(c.z, -3.0f);
    EXPECT_EQ(c.w, 4.0f);

    const Quaternion q(1, 2, 3, 4);
    Quaternion inv = q;
    inv.invert();
    // q times its in-place inverse should be the identity (0,0,0,1) within rounding.
    const Quaternion one = q * inv;
    EXPECT_NEAR(one.x, 0.0f, 1e-6f);
    EXPECT_NEAR(one.y, 0.0f, 1e-6f);
    EXPECT_NEAR(one.z, 0.0f, 1e-6f);
    EXPECT_NEAR(one.w, 1.0f, 1e-6f);

    Quaternion n(0, 3, 0, 4);
    // Normalizing divides by the length 5: 3 becomes 0.6 and 4 becomes 0.8.
    n.normalize();
    EXPECT_NEAR(n.y, 0.6f, 1e-7f);
    EXPECT_NEAR(n.w, 0.8f, 1e-7f);

    Quaternion zero;
    // This expects the zero quaternion to survive invert and normalize as all zeros.
    zero.invert();
    zero.normalize();
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.w, 0.0f);
}

TEST(Quaternion, YawPitchRoll)
{
    // Pitch turns about x, roll about z and yaw about y. Each uses half the angle, so 1 radian
    // gives sin 0.5 and cos 0.5.
    const Quaternion pitch = Quaternion::rotationYawPitchRoll(0, 1.0f, 0);
    EXPECT_NEAR(pitch.x, std::sin(0.5f), 1e-7f);
    EXPECT_EQ(pitch.y, 0.0f);
    EXPECT_EQ(pitch.z, 0.0f);
    EXPECT_NEAR(pitch.w, std::cos(0.5f), 1e-7f);
    const Quaternion roll = Quaternion::rotationYawPitchRoll(0, 0, 1.0f);
    EXPECT_NEAR(roll.z, std::sin(0.5f), 1e-7f);
    EXPECT_EQ(roll.x, 0.0f);
    const Quaternion yaw = Quaternion::rotationYawPitchRoll(1.0f, 0, 0);
    EXPECT_NEAR(yaw.y, std::sin(0.5f), 1e-7f);
    // Composing three unit rotations keeps unit length within 1e-6.
    EXPECT_NEAR(Quaternion::rotationYawPitchRoll(0.3f, -0.7f, 1.1f).length(), 1.0f, 1e-6f);
}

} // namespace
