/*
 * Builds rotations from axes, angles and directions, applies them to vectors, reads them back as
 * Euler angles and blends between them. Constructors with no usable direction fall back to
 * identity instead of dividing by zero. Blending goes from RotateTowards through Slerp to Lerp,
 * each leaning on the clamping and normalising of the next.
 */
#include "platform/core/math/Quaternion.h"

#include <cmath>

#include "platform/core/math/Mathf.h"

namespace engine {

namespace {
// Wraps into [0, 360); values a rounding step below 360 read as 0.
float WrapDegrees(float deg) {
  float r = Mathf::Repeat(deg, 360.0f);
  // Repeat can itself return 360: -30 gives 330, but -0.00001 rounds up to 360 and has to read as
  // 0.
  if (r >= 360.0f - 1e-4f)
    r = 0.0f;
  return r;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  const Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f)
    return identity();
  // A quaternion holds half the angle: 90 degrees about up gives roughly (0, 0.707, 0, 0.707).
  const float half = deg * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) *
         AngleAxis(zDeg, Vector3::forward());
}

// Expands q * v * inverse(q) into two cross products, which is exact only for a unit quaternion.
// Turning forward by 90 degrees about up gives t = (1.414, 0, 0) and the result (1, 0, 0), which
// is right.
Vector3 Quaternion::operator*(Vector3 v) const {
  const Vector3 u{x, y, z};
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::normalized() const {
  const float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f)
    return identity();
  return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
  // Rotation matrix entries of R = Ry * Rx * Rz, read back per axis.
  const Quaternion q = normalized();
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);  // -sin(x)
  // Rounding can push the sine just past 1, where asin would return NaN.
  const float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float ex, ey, ez;
  // Within about 0.06 degrees of vertical both arguments of each atan2 below approach zero and
  // their angles turn to noise.
  if (std::fabs(sx) < 0.9999995f) {
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    ex = std::asin(sx);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: roll and yaw share an axis; keep it all in yaw.
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    ex = sx > 0.0f ? Mathf::PI / 2.0f : -Mathf::PI / 2.0f;
    // Looking straight down, roll is subtracted from yaw, so Euler(90, 30, 10) reads back as (90,
    // 20, 0), the same rotation.
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg),
          WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f)
    return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  if (r.sqrMagnitude() == 0.0f)
    r = Vector3::Cross(Vector3::forward(), f).normalized();  // up parallel to forward
  // Reached when up and forward both lie along the world z axis, which makes the fallback cross
  // product zero too.
  if (r.sqrMagnitude() == 0.0f)
    r = Vector3::right();
  const Vector3 u = Vector3::Cross(f, r);
  // Columns r, u, f form the rotation matrix.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch solves first for a component that is large enough to divide by, with s equal to
  // four times it. A half turn about up has trace -1 and m11 = 1, so it takes the third branch
  // with s = 4 and y = 1.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // q and -q are the same rotation, so the sign is dropped and the angle stays within 0 to 180
  // degrees.
  const float d = std::fabs(Dot(a.normalized(), b.normalized()));
  return d >= 1.0f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  // Flipping b when the dot product is negative makes the blend take the shorter way round.
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  const float u = 1.0f - t;
  return Quaternion{u * a.x + sign * t * b.x, u * a.y + sign * t * b.y, u * a.z + sign * t * b.z,
                    u * a.w + sign * t * b.w}
      .normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float cosTheta = Dot(a, b);
  if (cosTheta < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  // For nearly equal rotations sin(theta) nears zero and the weights below would divide by it; the
  // straight blend is almost identical there.
  if (cosTheta > 0.9995f)
    return Lerp(a, b, t);
  const float theta = std::acos(cosTheta);
  const float s = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                    wa * a.w + wb * b.w}
      .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f)
    return to;
  // With 90 degrees to go and a limit of 30 the factor is 1/3; a limit beyond the angle is clamped
  // to 1 by Slerp, so the turn never overshoots.
  return Slerp(from, to, maxDegrees / angle);
}

}  // namespace engine
