/*
 * Float-pair arithmetic passed and returned by value: the compound operators and the scalar-first
 * product go through the plain operators, and normalising and distance build on the length. Only
 * the compound assignments change the vector they are called on.
 */
#pragma once
// 2D vector for screen positions, touches and UI layout.

#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  constexpr Vector2& operator*=(float s) { return *this = *this * s; }
  // Exact comparison of both floats, without tolerance; a NaN makes a vector unequal even to
  // itself.
  constexpr bool operator==(const Vector2&) const = default;
  friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Spares the square root when lengths are only compared; the limit must then be squared too: (3,
  // 4) gives 25, to hold against 5 * 5.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const {
    const float m = magnitude();
    // Keeps the division away from zero: a vector of length 1e-5 or less comes back as zero, so
    // callers can't count on unit length.
    return m > 1e-5f ? *this / m : zero();
  }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    // Held to 0..1, so the result never runs past either end: t = 1.5 counts as 1.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return a + (b - a) * t;
  }
};

}  // namespace engine
