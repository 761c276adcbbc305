/*
 * Rounds numbers in several ways and formats them with separators.
 */
#include <cmath>
#include <stdexcept>

#include "foundation/logging/EditorDebug.h"
#include "foundation/utility/TWUtility.h"
#include "platform/text/NumberText.h"

int TWUtility::RoundFloatToInt(float value) {
  const int whole = static_cast<int>(value);
  // Below zero the rest is never positive, so nothing is added: -2.7 leaves whole -2 and rest
  // -0.7. The value must fit an int before the cast.
  return value - static_cast<float>(whole) > 0.5f ? whole + 1 : whole;
}

int TWUtility::RoundUp(float value) {
  const int whole = static_cast<int>(value);
  return value - static_cast<float>(whole) > 0.0f ? whole + 1 : whole;
}

int TWUtility::RoundToNumber(int value, int step) {
  if (step <= 0) {
    TWUtils::EditorDebug::LogError("TWUtility.RoundToNumber: step {0} is not positive", step);
    return value;
  }
  // Catches every negative value too, so the division below only sees positive numbers: 17 with
  // step 5 gives 3 * 5 = 15.
  if (value < step)
    return 0;
  return value / step * step;
}

double TWUtility::Round(double value, int digits) {
  if (digits < -15 || digits > 15)
    throw std::out_of_range(
        "Rounding digits must be between -15 and 15, inclusive. (Parameter 'digits')");
  // nearbyint rounds halves to even under the default rounding mode.
  if (digits >= 0) {
    const double scale = std::pow(10.0, digits);
    const double scaled = value * scale;
    // Scaling can overflow (1e300 at 15 digits); such a value, like NaN or infinity, comes back
    // untouched.
    if (!std::isfinite(scaled))
      return value;
    return std::nearbyint(scaled) / scale;
  }
  // For 1250 at -2 digits: 12.5 rounds to the even 12, giving 1200.
  const double scale = std::pow(10.0, -digits);
  return std::nearbyint(value / scale) * scale;
}

std::string TWUtility::NumberWithCommas(int value) {
  return engine::text::FormatInt(value, "N0");
}

void TWUtility::LogEmptyBezier() {
  TWUtils::EditorDebug::LogError("TWUtility.Bezier: no points");
}
