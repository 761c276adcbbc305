#include "foundation/screen/DeviceProfiles.h"
#include "foundation/utility/TWUtility.h"
#include "platform/core/StaticState.h"

namespace {
// The density is taken once, at the class's first use, as the game always has.
float& CurrentDpi() {
  static float dpi = -1.0f;
  return dpi;
}
const bool kRegistered = engine::StaticState::Register([] { CurrentDpi() = -1.0f; });
}  // namespace

float TWUtility::TouchInputModifier() {
  float& dpi = CurrentDpi();
  if (dpi < 0.0f)
    dpi = DeviceProfiles::GetDeviceDPI();
  return dpi == 0.0f ? 1.0f : TARGET_DPI / dpi;
}
