#pragma once
// The game's plain console logging. Messages may be text or any value a message
// can show (numbers, booleans, dates); the format forms fill numbered placeholders
// ("{0}", "{1:0.00}") first.

#include <concepts>
#include <string>
#include <string_view>

#include "platform/text/TextFormat.h"

namespace TWUtils {

class EditorDebug {
 public:
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);

  template <typename T>
  requires(!std::convertible_to<const T&, std::string_view>) static void Log(const T& message) {
    Log(engine::text::ToText(message));
  }
  template <typename T>
  requires(!std::convertible_to<const T&, std::string_view>) static void LogWarning(
      const T& message) {
    LogWarning(engine::text::ToText(message));
  }
  template <typename T>
  requires(!std::convertible_to<const T&, std::string_view>) static void LogError(
      const T& message) {
    LogError(engine::text::ToText(message));
  }

  template <typename A, typename... R>
  static void Log(std::string_view format, const A& first, const R&... rest) {
    Log(engine::text::Format(format, first, rest...));
  }
  template <typename A, typename... R>
  static void LogWarning(std::string_view format, const A& first, const R&... rest) {
    LogWarning(engine::text::Format(format, first, rest...));
  }
  template <typename A, typename... R>
  static void LogError(std::string_view format, const A& first, const R&... rest) {
    LogError(engine::text::Format(format, first, rest...));
  }

  // Assertions are compiled out of the shipped game: nothing is written. The
  // format form still fills its placeholders, so a bad format shows up in tests.
  template <typename T>
  static void LogAssertion(const T&) {}
  template <typename A, typename... R>
  static void LogAssertion(std::string_view format, const A& first, const R&... rest) {
    (void)engine::text::Format(format, first, rest...);
  }
};

}  // namespace TWUtils
