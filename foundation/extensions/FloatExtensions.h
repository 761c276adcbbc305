#pragma once
// The number reader of the level data. Always the invariant form ('.' decimal
// point, ',' group separator), whatever language the device is set to: a level
// written on one phone must read the same on every other.

#include <optional>
#include <stdexcept>
#include <string_view>

namespace TWExtensions {

// Raised for text that is not a number.
class FormatException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class FloatExtensions {
 public:
  // Leading and trailing white space, a sign, digits with ',' group separators, a
  // '.' decimal part and an exponent are accepted; anything else (the empty text
  // included) raises FormatException. A value beyond float's range is refused too.
  static float FloatForeignCharacterParse(std::string_view text);
  // The same rules, answering nullopt instead of raising.
  static std::optional<float> TryFloatForeignCharacterParse(std::string_view text);
};

}  // namespace TWExtensions
