#pragma once
// Small self-contained helpers the whole game calls: the profile's text
// scramblers, rounding, number text, names and word wrapping, weekdays, digests,
// address escaping, Bezier curves and generated planes.

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine
namespace engine {
class ObjectTemplate;
}  // namespace engine
using ObjectTemplate = engine::ObjectTemplate;

class TWUtility {
 public:
  // The screen density touch distances are normalised to.
  static constexpr float TARGET_DPI = 300.0f;
  // Quarter, half and three-quarter turns about y, written with 0.7 where a unit
  // quaternion would have the square root of one half.
  static constexpr engine::Quaternion Quaternion90DegreesY{0.0f, 0.7f, 0.0f, 0.7f};
  static constexpr engine::Quaternion Quaternion180DegreesY{0.0f, 1.0f, 0.0f, 0.0f};
  static constexpr engine::Quaternion Quaternion270DegreesY{0.0f, 0.7f, 0.0f, -0.7f};

  // The keyless scrambler behind the saved profile's checked values.
  //
  // This is obfuscation, not protection: it makes a value edited by hand in the
  // preference file stop matching its scrambled twin, nothing more. Anyone who
  // reads this code can forge a value.
  //
  // Every printable ASCII character other than the blank ('!' 0x21 to '~' 0x7E, 94
  // characters) is rotated by 47 places within that range; every other byte
  // (blanks, control characters, the bytes of non-ASCII UTF-8 sequences) is kept.
  // So the output has the input's length and is still valid UTF-8, scrambling
  // twice gives the input back, and no rotated character maps to itself: a text
  // holding any such character never scrambles to itself, so a preference key and
  // its scrambled key never collide.
  //
  // Saved profiles depend on this rule never changing.
  static std::string ScrambleStringFlip(std::string_view text);
  // The same rule over a text in place, for callers that keep their buffer.
  static void ScrambleStringFlipInPlace(std::string& text);
  // The sibling scrambler nothing saved depends on: letters rotated by 13 within
  // their case, digits by 5, everything else kept.
  static std::string ScrambleString(std::string_view text);

  // Truncates toward zero, plus one when the rest is above 0.5 (2.5 -> 2, 2.51 -> 3,
  // -2.7 -> -2).
  static int RoundFloatToInt(float value);
  // Truncates toward zero, plus one when the rest is above 0 (2.01 -> 3, -2.7 -> -2).
  static int RoundUp(float value);
  // The largest multiple of step not above value; 0 below the step. A step that is
  // not positive is logged and the value comes back as it is.
  static int RoundToNumber(int value, int step);
  // Rounds to `digits` decimals (negative: to a multiple of 10^-digits), halves to
  // the even neighbour. Digits outside -15..15 throw std::out_of_range.
  static double Round(double value, int digits);
  // The number with ',' between groups of three ("1,234,567").
  static std::string NumberWithCommas(int value);

  // A name longer than `length` becomes "First S." (first word, blank, initial of
  // the second, full stop), or its first `length` characters when that is still too
  // long or the name has a single word (logged). Lengths count characters, not bytes.
  static std::string ShortenName(std::string_view name, int length);
  // Wraps to lines of at most `width` characters; every line, the last included,
  // ends with "\n". A width of 0 or less gives the text back.
  static std::string WordWrap(std::string_view text, int width);
  // The length of the piece starting at `start` when it must be cut within
  // `maximum` characters: up to the white space found last, else a hard cut.
  static int BreakLine(std::string_view text, int start, int maximum);

  // MD5 of the text's UTF-8 bytes, 32 lower-case hex digits.
  static std::string Md5Sum(std::string_view text);
  // Escapes what may not stand in an address; reserved characters ("&", "=", "/",
  // "?") stay as they are.
  static std::string URLEscape(std::string_view text);

  // Midnight of the weekday in the same Sunday-to-Saturday week as the date (may lie
  // before it).
  static engine::DateTime GetNextOccurringDay(engine::DateTime date, engine::DayOfWeek day);
  // The next moment on that weekday at that time of day; an equal moment stays.
  static engine::DateTime GetNextOccurringDay(engine::DateTime date, engine::DayOfWeek day,
                                              engine::TimeSpan timeOfDay);

  // The point at t (clamped to 0..1) of the Bezier curve over all the points, by de
  // Casteljau. No points is logged and answers the zero vector.
  template <typename V>
  static V Bezier(std::span<const V> points, float t) {
    if (points.empty()) {
      LogEmptyBezier();
      return V{};
    }
    t = std::clamp(t, 0.0f, 1.0f);
    // The few points of the game's curves are worked on the stack: a run lays its coin
    // arcs point by point and should not allocate for each.
    constexpr std::size_t kOnStack = 8;
    std::array<V, kOnStack> few{};
    std::vector<V> many;
    std::span<V> row;
    if (points.size() <= kOnStack) {
      std::copy(points.begin(), points.end(), few.begin());
      row = std::span<V>(few.data(), points.size());
    } else {
      many.assign(points.begin(), points.end());
      row = std::span<V>(many);
    }
    for (std::size_t level = 1; level < row.size(); ++level)
      for (std::size_t j = 0; j + level < row.size(); ++j)
        row[j] = row[j] + (row[j + 1] - row[j]) * t;
    return row[0];
  }
  template <typename V>
  static V Bezier(const std::vector<V>& points, float t) {
    return Bezier(std::span<const V>(points), t);
  }

  // Eases the object's local position (or scale) to the target over the duration,
  // replacing a running tween of the same property.
  static void TweenPositionEaseInOut(engine::GameObject* object, float duration,
                                     engine::Vector3 target);
  static void TweenScaleEaseInOut(engine::GameObject* object, float duration,
                                  engine::Vector3 target);
  // A new copy of the template; null (logged) for no template.
  static engine::GameObject* Instantiate(const ObjectTemplate* prefab);

  // A new object "New_Plane_Fom_Script" with a mesh filter and a mesh renderer: a
  // square of half size s in the x-y plane at z 0.01, facing +z, with the texture's
  // u running up its left edge (vertex order (-s, -s), (s, -s), (s, s), (-s, s);
  // uv (0, 0), (0, 1), (1, 1), (1, 0)). Null (logged) when there is no scene.
  static engine::GameObject* CreatePlane(float halfSize);
  // CreatePlane with that material on its renderer and a BillboardPlane that
  // turns it about its own z to face the camera.
  static engine::GameObject* CreateBillboardWithMaterial(std::shared_ptr<engine::Material> material,
                                                         float halfSize);
  // The engine's built-in plane ("Plane": 10 x 10 in the x-z plane facing up, with
  // a mesh collider) whose own material shows the texture resource at the path; a
  // path that names no texture leaves the texture empty. Failures are logged and
  // give null.
  static engine::GameObject* CreatePlaneWithTexture(const std::string& path);

  // TARGET_DPI over the device's density, or 1 when the density is unknown (0).
  static float TouchInputModifier();

  static bool IsIOSDeviceGash() { return false; }
  static bool IsIOSDeviceRetina5Inch() { return false; }
  static bool IsIOSDeviceIPad() { return false; }

 private:
  static void LogEmptyBezier();
};
