#pragma once
// Arithmetic for the places where stored numbers meet. A value read from the profile
// may be anything a hand-edited store holds, so sums, products and conversions of
// them stop at the ends of int instead of overflowing.

#include <climits>
#include <cmath>

namespace Saturating {

constexpr int Clamp(long long value) {
  return value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : static_cast<int>(value));
}

constexpr int Add(int a, int b) {
  return Clamp(static_cast<long long>(a) + b);
}

constexpr int Multiply(int a, int b) {
  return Clamp(static_cast<long long>(a) * b);
}

// Truncates toward zero like a cast, but a value beyond int (or not a number, 0)
// gives the nearest end.
inline int ToInt(double value) {
  if (std::isnan(value))
    return 0;
  if (value >= static_cast<double>(INT_MAX))
    return INT_MAX;
  if (value <= static_cast<double>(INT_MIN))
    return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace Saturating
