#pragma once
// How the platform's own value types read and write as JSON: a date-time is its
// quoted ISO 8601 text ("2024-01-02T03:04:05.0000000"), a span its tick count.

#include <nlohmann/json.hpp>

#include "platform/core/DateTime.h"

namespace nlohmann {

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
