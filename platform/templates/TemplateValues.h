#pragma once
// Typed reads of one JSON object of template data: a missing key gives the
// fallback, a key of the wrong kind gives the fallback and notes an error.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/math/Vector3.h"
#include "platform/graphics/Color.h"

namespace engine {

class TemplateValues {
 public:
  TemplateValues(const nlohmann::json& object, std::string& error)
      : object_(object), error_(error) {}

  float Number(std::string_view key, float fallback) const;
  bool Flag(std::string_view key, bool fallback) const;
  std::string Text(std::string_view key, std::string fallback = {}) const;
  Vector3 Vector(std::string_view key, Vector3 fallback) const;
  // [r, g, b] or [r, g, b, a], each 0..1.
  Color Colour(std::string_view key, Color fallback) const;

  static Vector3 ToVector(const nlohmann::json& value, Vector3 fallback, std::string& error);

 private:
  const nlohmann::json* Find(std::string_view key) const;
  void Wrong(std::string_view key, const char* wanted) const;

  const nlohmann::json& object_;
  std::string& error_;
};

}  // namespace engine
