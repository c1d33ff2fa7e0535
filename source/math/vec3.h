// Three-dimensional float vector of the engine library (view and projection
// matrices, quaternion axes). The game's build has no 3D math.
#pragma once

#ifdef AMB_LIBRARY_BUILD

#pragma GCC visibility push(default)
namespace amb {

class Vec3 {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static const Vec3 Zero;
    static const Vec3 UnitX;
    static const Vec3 UnitY;
    static const Vec3 UnitZ;
    static const Vec3 One;

    constexpr Vec3() = default;
    constexpr Vec3(float x, float y, float z) : x(x), y(y), z(z) {}

    bool operator==(const Vec3& v) const;
    bool operator!=(const Vec3& v) const;
    Vec3 operator+(const Vec3& v) const;
    Vec3 operator-(const Vec3& v) const;
    Vec3& operator+=(const Vec3& v);
    Vec3& operator-=(const Vec3& v);
    Vec3& operator*=(float s);
    Vec3& operator/=(float s);

    // Dot product (three names for one operation).
    float operator*(const Vec3& v) const;
    float scalar(const Vec3& v) const;
    float dot(const Vec3& v) const;
    // Vector product.
    Vec3 cross(const Vec3& v) const;

    float length() const;
    float lengthSquared() const;
    // Divides by the length: a zero vector gives non-numbers.
    void normalize();
    Vec3 normalized() const;
    bool isNormalized() const;

    // x for 0, y for 1, z for any other index.
    float& operator[](int i);
    float operator[](int i) const;

    static Vec3 barycentric(Vec3 a, Vec3 b, Vec3 c, float u, float v);
    static Vec3 clamp(Vec3 v, Vec3 lo, Vec3 hi);
    static float distance(Vec3 a, Vec3 b);
    static float distanceSquared(Vec3 a, Vec3 b);
    static float dot(Vec3 a, Vec3 b);
    static Vec3 cross(Vec3 a, Vec3 b);
    static Vec3 lerp(Vec3 a, Vec3 b, float t);
    static Vec3 smoothStep(Vec3 a, Vec3 b, float t);
    static Vec3 hermite(Vec3 p1, Vec3 t1, Vec3 p2, Vec3 t2, float s);
    static Vec3 catmullRom(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4, float s);
    static Vec3 max(Vec3 a, Vec3 b);
    static Vec3 min(Vec3 a, Vec3 b);
};

inline constexpr Vec3 Vec3::Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 Vec3::UnitX{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 Vec3::UnitY{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 Vec3::UnitZ{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 Vec3::One{1.0f, 1.0f, 1.0f};

Vec3 operator*(const Vec3& v, float s);
Vec3 operator*(float s, const Vec3& v);
Vec3 operator/(const Vec3& v, float s);
// v / s, like the Vec2 form.
Vec3 operator/(float s, const Vec3& v);

} // namespace amb
#pragma GCC visibility pop

#endif // AMB_LIBRARY_BUILD
