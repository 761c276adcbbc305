/*
 * Breaks numbers into decimal digits plus a point position, and rounds and prints from that form.
 * Floating values pass through to_chars in scientific form and FromScientific, while integers are
 * written out directly. Both ways end with outer zeros stripped, which the rest relies on: an
 * empty digit string means zero. Rounding works on the characters, so a halfway case is judged by
 * the decimal digits held and not by the binary value.
 */
#include "platform/text/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace engine::text::detail {

namespace {

// Splits the scientific text "d.ddde+XX" (as to_chars writes it) into digits and point.
DecimalDigits FromScientific(bool negative, const char* first, const char* last) {
  // 123.45 at seven digits arrives as "1.234500e+02": the digits are 1234500, the point is 2 + 1 =
  // 3, and trimming leaves ("12345", 3).
  DecimalDigits d;
  d.negative = negative;
  const char* p = first;
  std::string digits;
  while (p != last && *p != 'e') {
    if (*p >= '0' && *p <= '9')
      digits.push_back(*p);
    ++p;
  }
  int exponent = 0;
  if (p != last) {
    ++p;  // 'e'
    bool negExp = false;
    // The sign is read by hand because from_chars does not accept a plus.
    if (p != last && (*p == '+' || *p == '-')) {
      negExp = *p == '-';
      ++p;
    }
    std::from_chars(p, last, exponent);
    if (negExp)
      exponent = -exponent;
  }
  d.digits = digits;
  d.point = exponent + 1;
  // Strip leading zeros (only a zero value has one) and trailing zeros.
  std::size_t lead = 0;
  while (lead < d.digits.size() && d.digits[lead] == '0')
    ++lead;
  if (lead == d.digits.size()) {
    d.digits.clear();
    d.point = 0;
    return d;
  }
  d.digits.erase(0, lead);
  d.point -= static_cast<int>(lead);
  while (!d.digits.empty() && d.digits.back() == '0')
    d.digits.pop_back();
  return d;
}

template <typename T>
DecimalDigits FromBinary(T value, int significant) {
  // Zero, NaN and the infinities all become a plain zero without a sign, so callers must deal with
  // non-finite values beforehand.
  if (value == 0 || !std::isfinite(value))
    return {};
  char buffer[64];
  // The precision counts digits after the point and one stands before it, hence significant - 1.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, significant - 1);
  return FromScientific(std::signbit(value), buffer, result.ptr);
}

}  // namespace

DecimalDigits DecimalDigits::FromFloat(float value) {
  return FromBinary(value, 7);
}

DecimalDigits DecimalDigits::FromDouble(double value) {
  return FromBinary(value, 15);
}

DecimalDigits DecimalDigits::FromShortest(double value) {
  if (value == 0 || !std::isfinite(value))
    return {};
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific);
  return FromScientific(std::signbit(value), buffer, result.ptr);
}

DecimalDigits DecimalDigits::FromUInt(std::uint64_t value) {
  DecimalDigits d;
  if (value == 0)
    return d;
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  d.digits.assign(buffer, result.ptr);
  // The point is set before Trim drops zeros, so 1200 becomes ("12", 4) and keeps its size.
  d.point = static_cast<int>(d.digits.size());
  d.Trim();
  return d;
}

DecimalDigits DecimalDigits::FromInt(std::int64_t value) {
  // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose magnitude does
  // not fit the signed type.
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  DecimalDigits d = FromUInt(magnitude);
  d.negative = value < 0;
  return d;
}

void DecimalDigits::Trim() {
  while (!digits.empty() && digits.back() == '0')
    digits.pop_back();
  if (digits.empty())
    point = 0;
}

void DecimalDigits::RoundAt(int keep) {
  if (IsZero() || keep >= static_cast<int>(digits.size()))
    return;
  // The first digit lies more than one place beyond the cut, so the value is under half a unit:
  // 0.006 to one decimal is zero.
  if (keep < 0) {
    digits.clear();
    point = 0;
    return;
  }
  const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
  digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    // Carries through nines: 9.97 to one decimal keeps "99", turns it into "00", then puts a 1 in
    // front and moves the point, giving 10. With keep at 0 the same branch makes 0.7 round to 1.
    int i = keep - 1;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
      digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      digits.insert(digits.begin(), '1');
      ++point;
    } else {
      ++digits[static_cast<std::size_t>(i)];
    }
  }
  Trim();
}

void DecimalDigits::RoundToDecimals(int decimals) {
  // The digits kept are those before the point plus the decimals: ("12345", 3) to one decimal
  // keeps four. The sum may be zero or negative for small values, which RoundAt handles.
  RoundAt(point + decimals);
}

void DecimalDigits::RoundToSignificant(int count) {
  RoundAt(count);
}

std::string DecimalDigits::IntegerPart(int minDigits) const {
  std::string out;
  if (point > 0) {
    // Places past the stored digits are trimmed zeros, so ("12", 4) gives "1200". A value below
    // one gives an empty text unless minDigits asks for zeros.
    for (int i = 0; i < point; ++i)
      out.push_back(i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)]
                                                        : '0');
  }
  if (static_cast<int>(out.size()) < minDigits)
    out.insert(0, static_cast<std::size_t>(minDigits) - out.size(), '0');
  return out;
}

std::string DecimalDigits::FractionPart(int count) const {
  std::string out;
  for (int i = 0; i < count; ++i) {
    // A negative index is a zero between the point and the first digit: ("123", -2) with five
    // digits gives "00123".
    const int index = point + i;
    out.push_back(index >= 0 && index < static_cast<int>(digits.size())
                      ? digits[static_cast<std::size_t>(index)]
                      : '0');
  }
  return out;
}

}  // namespace engine::text::detail
