#pragma once
// The digits of a number in decimal, the working form every number format starts
// from. Kept separate from the formats so both the standard and the picture
// formats round the same way.

#include <cstdint>
#include <string>

namespace engine::text::detail {

struct DecimalDigits {
  bool negative = false;
  // Significant digits without leading or trailing zeros; empty for zero.
  std::string digits;
  // Where the decimal point sits, counted in digits from the left: 123.45 is
  // ("12345", 3), 0.00123 is ("123", -2).
  int point = 0;

  bool IsZero() const { return digits.empty(); }

  static DecimalDigits FromFloat(float value);      // 7 significant digits
  static DecimalDigits FromDouble(double value);    // 15 significant digits
  static DecimalDigits FromShortest(double value);  // the shortest text that reads back
  static DecimalDigits FromInt(std::int64_t value);
  static DecimalDigits FromUInt(std::uint64_t value);

  // Rounds half away from zero so that `decimals` digits follow the point.
  void RoundToDecimals(int decimals);
  // Rounds half away from zero to `count` significant digits.
  void RoundToSignificant(int count);
  // Multiplies by 10^power (moves the point).
  void Scale(int power) {
    if (!IsZero())
      point += power;
  }

  // The digits before the point, at least `minDigits` of them (zero-padded).
  std::string IntegerPart(int minDigits) const;
  // Exactly `count` digits after the point (zero-padded; assumes rounding happened).
  std::string FractionPart(int count) const;

 private:
  void RoundAt(int keep);
  void Trim();
};

}  // namespace engine::text::detail
