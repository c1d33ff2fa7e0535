// Scalar and angle helpers of the engine, with the float constants they use.
// Angles here are degrees, counter-clockwise on screen with y growing downward;
// amb::Vec2 and the 3D types work in radians instead.
#pragma once

#pragma GCC visibility push(default)
namespace amb {

// The usual constants, rounded to 32-bit floats.
constexpr float m_pi = 3.14159265358979323846f;
constexpr float m_pi_2 = 1.57079632679489661923f;
constexpr float m_pi_4 = 0.785398163397448309616f;
constexpr float m_sqrt2 = 1.41421356237309504880f;
constexpr float m_sqrt1_2 = 0.707106781186547524401f;
constexpr float m_e = 2.71828182845904523536f;
constexpr float m_ln2 = 0.693147180559945309417f;
constexpr float m_ln10 = 2.30258509299404568402f;

// -1, 0 or 1.
float sign(float v);
float abs(float v);

// Horizontal and vertical components of a step of len pixels towards dir degrees.
float lendirx(float len, float dir);
float lendiry(float len, float dir);
float lendirx(float dir);
float lendiry(float dir);

// Direction from (x1, y1) towards (x2, y2) in degrees, in [0, 360).
float pointDirection(float x1, float y1, float x2, float y2);
float pointDistance(float x1, float y1, float x2, float y2);

// Signed turn from b to a in degrees, in [-180, 180).
float angleDifference(float a, float b);
int angleDifferencei(int a, int b);

float crossProduct(float x1, float y1, float x2, float y2);
float dotProduct(float x1, float y1, float x2, float y2);
// Signed distance of (px, py) to the line through (x1, y1) and (x2, y2); the sign gives the side.
float pointDistanceToLine(float px, float py, float x1, float y1, float x2, float y2);

float lerp(float a, float b, float t);
float clamp(float v, float lo, float hi);
int clampi(int v, int lo, int hi);
// v limited to [-|limit|, |limit|].
float limitValue(float v, float limit);
// The magnitude of v kept within [|a|, |b|], its sign kept (0 gives |a|).
float limitValue(float v, float a, float b);
// Blend of two directions (degrees) along the shorter arc, in [0, 360).
float mergeAngle(float a, float b, float t);

// Smallest power of two not below n; 0 for n <= 0 and when none fits in an int.
int pow2ceil(int n);

} // namespace amb
#pragma GCC visibility pop
