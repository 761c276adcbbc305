#pragma once
// The older copy of the shared utility class, kept beside TWUtility. Everything
// they share is TWUtility's own code, so the two can never drift apart (values
// scrambled by either copy match). What differs: its tweens do nothing, its
// address escaping works segment by segment, and it lacks the curve, digest,
// weekday and density helpers.

#include <string>
#include <string_view>

#include "foundation/utility/TWUtility.h"

namespace engine {
class GameObject;
}

namespace TWSharedScripts {

class Utility : private TWUtility {
 public:
  using TWUtility::Quaternion180DegreesY;
  using TWUtility::Quaternion270DegreesY;
  using TWUtility::Quaternion90DegreesY;
  using TWUtility::TARGET_DPI;

  using TWUtility::BreakLine;
  using TWUtility::CreateBillboardWithMaterial;
  using TWUtility::CreatePlane;
  using TWUtility::CreatePlaneWithTexture;
  using TWUtility::Instantiate;
  using TWUtility::IsIOSDeviceRetina5Inch;
  using TWUtility::NumberWithCommas;
  using TWUtility::Round;
  using TWUtility::RoundFloatToInt;
  using TWUtility::RoundToNumber;
  using TWUtility::RoundUp;
  using TWUtility::ScrambleString;
  using TWUtility::ScrambleStringFlip;
  using TWUtility::ShortenName;
  using TWUtility::WordWrap;

  static void TweenPositionEaseInOut(engine::GameObject*, float, engine::Vector3) {}
  static void TweenScaleEaseInOut(engine::GameObject*, float, engine::Vector3) {}

  // Escapes each "/"-separated segment as a URL component; a leading "http://"
  // is kept as it is, any other scheme is escaped as the first segment.
  static std::string URLEscape(std::string_view text);

  static bool IsIOSDeviceLowEnd() { return false; }
};

}  // namespace TWSharedScripts
