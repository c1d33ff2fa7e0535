// Two-dimensional float vector: positions, velocities and directions of the
// engine and the game. Its angles are radians (the free helpers use degrees).
#pragma once

#pragma GCC visibility push(default)
namespace amb {

class Vec2 {
public:
    float x = 0.0f;
    float y = 0.0f;

    static const Vec2 Zero;
    static const Vec2 UnitX;
    static const Vec2 UnitY;
    static const Vec2 One;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}

    bool operator==(const Vec2& v) const;
    bool operator!=(const Vec2& v) const;
    Vec2 operator+(const Vec2& v) const;
    Vec2 operator-(const Vec2& v) const;
    Vec2& operator+=(const Vec2& v);
    Vec2& operator-=(const Vec2& v);
    Vec2& operator*=(float s);
    Vec2& operator/=(float s);

    // Dot product (three names for one operation).
    float operator*(const Vec2& v) const;
    float scalar(const Vec2& v) const;
    float dot(const Vec2& v) const;
    float cross(const Vec2& v) const;
    // (this . v) * this: the projection of v on this vector when this has length 1.
    Vec2 project(const Vec2& v) const;

    float length() const;
    float lengthSquared() const;
    // Divides by the length: a zero vector gives non-numbers, so callers test the length first.
    void normalize();
    Vec2 normalized() const;
    bool isNormalized() const;

    // Rotation by angle radians, counter-clockwise in a y-up frame.
    void rotate(float angle);
    void rotate(const Vec2& center, float angle);
    Vec2 rotated(float angle) const;
    Vec2 rotated(const Vec2& center, float angle) const;

    float angle() const;
    // Signed angle from this vector to v.
    float angle(const Vec2& v) const;
    // Angle from (a - this) to (b - this).
    float angle(const Vec2& a, const Vec2& b) const;

    // x for 0, y for any other index.
    float& operator[](int i);
    float operator[](int i) const;

    static Vec2 barycentric(Vec2 a, Vec2 b, Vec2 c, float u, float v);
    static Vec2 clamp(Vec2 v, Vec2 lo, Vec2 hi);
    static float distance(Vec2 a, Vec2 b);
    static float distanceSquared(Vec2 a, Vec2 b);
    static float dot(Vec2 a, Vec2 b);
    static float cross(Vec2 a, Vec2 b);
    static Vec2 lerp(Vec2 a, Vec2 b, float t);
    static Vec2 smoothStep(Vec2 a, Vec2 b, float t);
    static Vec2 hermite(Vec2 p1, Vec2 t1, Vec2 p2, Vec2 t2, float s);
    static Vec2 catmullRom(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4, float s);
    static Vec2 max(Vec2 a, Vec2 b);
    static Vec2 min(Vec2 a, Vec2 b);
    static Vec2 reflect(Vec2 v, Vec2 n);
};

inline constexpr Vec2 Vec2::Zero{0.0f, 0.0f};
inline constexpr Vec2 Vec2::UnitX{1.0f, 0.0f};
inline constexpr Vec2 Vec2::UnitY{0.0f, 1.0f};
inline constexpr Vec2 Vec2::One{1.0f, 1.0f};

Vec2 operator*(const Vec2& v, float s);
Vec2 operator*(float s, const Vec2& v);
Vec2 operator/(const Vec2& v, float s);
// Kept as v / s (each component divided by s), not s divided by the components:
// existing callers write the scale on either side.
Vec2 operator/(float s, const Vec2& v);

} // namespace amb
#pragma GCC visibility pop
