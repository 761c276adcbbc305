/*
 * Pins the rotation conventions: what Euler turns do to a vector, the order in which the three are
 * applied, how angles read back, and where the look, blend and angle functions end up. Most checks
 * compare rotated vectors, angles or the size of a dot product instead of components, because q
 * and -q are the same rotation. The Mathf helpers for angles and clamped blends come last.
 */
#include "platform/core/math/Quaternion.h"

#include <gtest/gtest.h>

#include "platform/core/math/Mathf.h"
#include "tests/support/VectorExpect.h"

namespace engine {
namespace {

using engine::testing::ExpectNear;

struct TurnCase {
  Vector3 euler;
  Vector3 in;
  Vector3 out;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TurnCase; a failing case then prints its input instead of raw bytes.
void PrintTo(const TurnCase& c, std::ostream* os) {
  *os << c.euler << " on " << c.in;
}

// The track's own turns: yaw +90 takes (x, y, z) to (z, y, -x), and so on.
class QuaternionTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(QuaternionTurnTest, RotatesLikeTheTrackDirections) {
  const auto& c = GetParam();
  ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, QuaternionTurnTest,
    ::testing::Values(TurnCase{{0, 90, 0}, {1, 2, 3}, {3, 2, -1}},    // East
                      TurnCase{{0, 270, 0}, {1, 2, 3}, {-3, 2, 1}},   // West
                      TurnCase{{0, 180, 0}, {1, 2, 3}, {-1, 2, -3}},  // South
                      TurnCase{{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},    // pitch down
                      TurnCase{{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},     // roll
                      // z first, then x, then y: forward rolled (no change), pitched
                      // down, then the down vector is untouched by yaw.
                      TurnCase{{90, 90, 90}, {0, 0, 1}, {0, -1, 0}},
                      // right rolled to up, pitched to forward... up under x=90 goes
                      // to forward, then yaw 90 turns forward to right.
                      TurnCase{{90, 90, 90}, {1, 0, 0}, {1, 0, 0}}));

TEST(QuaternionTest, EulerOrderIsZThenXThenY) {
  // A product applies its right-hand factor first: the turn about forward (z) acts, then right
  // (x), then up (y).
  const Quaternion composed = Quaternion::AngleAxis(30, Vector3::up()) *
                              Quaternion::AngleAxis(20, Vector3::right()) *
                              Quaternion::AngleAxis(10, Vector3::forward());
  const Quaternion e = Quaternion::Euler(20, 30, 10);
  // A dot product of -1 means the same rotation with all signs flipped, so only its size is
  // compared.
  EXPECT_NEAR(std::fabs(Quaternion::Dot(composed, e)), 1.0f, 1e-6f);
}

TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
  // Pairs of angles put in and angles expected back: negative ones gain 360, 400 becomes 40 and
  // 360 becomes 0. The tiny negative z is the hard one, since -0.00001 + 360 rounds to exactly 360
  // in a float, which lies outside the half-open range checked below.
  const Vector3 cases[][2] = {
      {{10, 20, 30}, {10, 20, 30}},   {{-10, -20, -30}, {350, 340, 330}},
      {{0, 0, 0}, {0, 0, 0}},         {{0, 360, 0}, {0, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},     {{45, 400, 0}, {45, 40, 0}},
      {{0, 0, -0.00001f}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    const Vector3 back = Quaternion::Euler(c[0]).eulerAngles();
    SCOPED_TRACE(::testing::Message() << "euler " << c[0]);
    ExpectNear(back, c[1], 2e-3f);
    EXPECT_GE(back.x, 0.0f);
    EXPECT_LT(back.x, 360.0f);
    EXPECT_GE(back.y, 0.0f);
    EXPECT_LT(back.y, 360.0f);
    EXPECT_GE(back.z, 0.0f);
    EXPECT_LT(back.z, 360.0f);
  }
}

TEST(QuaternionTest, StraightUpOrDownKeepsTheRotation) {
  for (float pitch : {90.0f, -90.0f}) {
    // At a pitch of 90 or -90 yaw and roll turn about the same line, so many sets of angles give
    // one rotation. The angles read back may differ from those put in; what must agree is where
    // the axes go.
    const Quaternion q = Quaternion::Euler(pitch, 30, 40);
    const Quaternion back = Quaternion::Euler(q.eulerAngles());
    for (Vector3 v : {Vector3::forward(), Vector3::right(), Vector3::up()})
      ExpectNear(q * v, back * v, 1e-3f);
  }
}

TEST(QuaternionTest, LookRotationFacesTheTarget) {
  // The last two directions are parallel, or nearly so, to the up axis, where a cross product with
  // up gives no usable right axis.
  const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {0, -1, 0.001f}};
  for (Vector3 d : dirs) {
    const Quaternion q = Quaternion::LookRotation(d);
    ExpectNear(q * Vector3::forward(), d.normalized(), 1e-3f);
  }
  // A zero vector faces nowhere; the answer is the identity, not a rotation full of NaN.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionTest, SlerpAndAngle) {
  const Quaternion a = Quaternion::identity();
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 1e-2f);
  EXPECT_NEAR(Quaternion::Angle(b, Quaternion::Slerp(a, b, 2.0f)), 0.0f, 1e-2f);  // clamped
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30.0f, 1e-2f);
}

TEST(MathfTest, AnglesAndBlends) {
  // The difference is taken the short way round through 0, with its sign: +20 one way, -20 the
  // other.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-30, 360), 330);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 3), 10);  // factor clamped: reaches, never passes
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 1, 5), 1);
  // Half of the short difference 20 is added to 350. The result is not wrapped, hence 360 and not
  // 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
}

}  // namespace
}  // namespace engine
