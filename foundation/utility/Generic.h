#pragma once
// Odd jobs: duration text, address repair and the values of an enumeration. The
// scene helpers of this family live with the scene code.

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/utility/EnumValues.h"

namespace TWUtils {

class Generic {
 public:
  // The duration, rounded to the millisecond, as "hh'h'mm'm'ss's'" (3725 gives
  // "01h02m05s"); whole days are not shown.
  static std::string SecondsToTimeFormat(double seconds);
  // Every "\/" becomes "/".
  static std::string FixURL(std::string_view text);
  static int Platform() { return 0; }

  // A new list of every value of the enumeration, in order of value read as an
  // unsigned number (so negative values come last), as the platform lists them.
  template <ListedEnum E>
  static std::vector<E> GetEnumValues() {
    std::vector<E> values;
    if constexpr (ListedByValues<E>) {
      for (const auto& v : EnumValues<E>::kValues)
        values.push_back(static_cast<E>(v));
    } else {
      for (const auto& entry : EnumValues<E>::kEntries)
        values.push_back(static_cast<E>(entry.value));
    }
    using Unsigned = std::make_unsigned_t<std::underlying_type_t<E>>;
    std::stable_sort(values.begin(), values.end(),
                     [](E a, E b) { return static_cast<Unsigned>(a) < static_cast<Unsigned>(b); });
    return values;
  }

  // Walks nothing and writes nothing: the value's members were only ever looked
  // at, never printed.
  template <typename T>
  static void PrintObject(const T&) {}
};

}  // namespace TWUtils
