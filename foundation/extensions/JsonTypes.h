#pragma once
// How the platform's own value types read and write as JSON: a date-time is its
// quoted ISO 8601 text ("2024-01-02T03:04:05.0000000"), a span its tick count.
// Include this header rather than nlohmann/json.hpp, so that every integer read
// from JSON is checked (below).

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/DateTime.h"

namespace nlohmann {

// An integer field takes a JSON number only when the number fits it: 1e41, or
// 3000000000 for a 32-bit field, fails the read (out_of_range) where the library
// would convert with undefined behaviour or wrap around. A fraction is cut off,
// as before; written integers are unchanged.
template <typename T>
struct adl_serializer<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  template <typename BasicJsonType>
  static void to_json(BasicJsonType& j, T value) noexcept {
    ::nlohmann::to_json(j, value);
  }

  template <typename BasicJsonType>
  static void from_json(const BasicJsonType& j, T& value) {
    using Limits = std::numeric_limits<T>;
    switch (j.type()) {
      case detail::value_t::number_unsigned: {
        const auto number = *j.template get_ptr<const typename BasicJsonType::number_unsigned_t*>();
        if (std::cmp_greater(number, Limits::max()))
          OutOfRange(j);
        value = static_cast<T>(number);
        return;
      }
      case detail::value_t::number_integer: {
        const auto number = *j.template get_ptr<const typename BasicJsonType::number_integer_t*>();
        if (std::cmp_less(number, Limits::min()) || std::cmp_greater(number, Limits::max()))
          OutOfRange(j);
        value = static_cast<T>(number);
        return;
      }
      case detail::value_t::number_float: {
        const auto whole = std::trunc(static_cast<double>(
            *j.template get_ptr<const typename BasicJsonType::number_float_t*>()));
        // Both ends are exact doubles: the lowest value and one past the highest.
        const double lowest = static_cast<double>(Limits::min());
        const double pastHighest = std::ldexp(1.0, Limits::digits);
        if (!(whole >= lowest && whole < pastHighest))
          OutOfRange(j);
        value = static_cast<T>(whole);
        return;
      }
      case detail::value_t::boolean:
        value = static_cast<T>(*j.template get_ptr<const typename BasicJsonType::boolean_t*>());
        return;
      default:
        throw detail::type_error::create(
            302, std::string("type must be number, but is ") + j.type_name(), &j);
    }
  }

 private:
  template <typename BasicJsonType>
  [[noreturn]] static void OutOfRange(const BasicJsonType& j) {
    throw detail::out_of_range::create(
        406, "number " + j.dump() + " does not fit the integer field", &j);
  }
};

template <>
struct adl_serializer<engine::DateTime> {
  static void to_json(json& j, const engine::DateTime& value) { j = value.ToIsoString(); }
  static void from_json(const json& j, engine::DateTime& value) {
    const auto parsed = engine::DateTime::Parse(j.get<std::string>());
    if (!parsed)
      throw std::invalid_argument("not a date-time: " + j.get<std::string>());
    value = *parsed;
  }
};

template <>
struct adl_serializer<engine::TimeSpan> {
  static void to_json(json& j, const engine::TimeSpan& value) { j = value.Ticks(); }
  static void from_json(const json& j, engine::TimeSpan& value) {
    value = engine::TimeSpan(j.get<std::int64_t>());
  }
};

}  // namespace nlohmann
