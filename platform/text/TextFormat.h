#pragma once
// Composite formatting with numbered placeholders, as the game's messages are
// written: Format("a {0} b {1:0.00}", 5, 2.5f) gives "a 5 b 2.50". A placeholder is
// {index[,alignment][:format]}; "{{" and "}}" stand for single braces. Numbers use
// the invariant forms of NumberText.h; nothing depends on the process locale.

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/core/DateTime.h"

namespace engine::text {

// One value to format: any number, bool, text, date-time or span, or anything with
// a ToString() member.
class Arg {
 public:
  using Value = std::variant<std::monostate, bool, std::int64_t, std::uint64_t, float, double,
                             std::string, DateTime, TimeSpan>;

  Arg() = default;
  Arg(bool v) : value_(v) {}
  Arg(char c) : value_(std::string(1, c)) {}
  template <std::signed_integral T>
  requires(!std::same_as<T, char>) Arg(T v) : value_(static_cast<std::int64_t>(v)) {}
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool>) Arg(T v) : value_(static_cast<std::uint64_t>(v)) {}
  template <typename E>
  requires std::is_enum_v<E> Arg(E v) : value_(static_cast<std::int64_t>(v)) {}
  Arg(float v) : value_(v) {}
  Arg(double v) : value_(v) {}
  Arg(const char* v) : value_(std::string(v ? v : "")) {}
  Arg(std::string v) : value_(std::move(v)) {}
  Arg(std::string_view v) : value_(std::string(v)) {}
  Arg(DateTime v) : value_(v) {}
  Arg(TimeSpan v) : value_(v) {}
  template <typename T>
  requires requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
  }
  Arg(const T& v) : value_(std::string(v.ToString())) {}

  const Value& value() const { return value_; }
  // The value as text under an optional format ("0.00", "N0", "yyyy-MM-dd"...).
  // Booleans are "True" and "False"; an empty Arg is the empty text.
  std::string ToText(std::string_view format = {}) const;

 private:
  Value value_;
};

// Fills the placeholders from the arguments. A placeholder whose index has no
// argument, or a brace that opens no valid placeholder, is a mistake in the calling
// code: it is logged once as an error and left in the text as written, so a bad
// message never takes the game down.
std::string FormatArgs(std::string_view format, std::span<const Arg> args);

template <typename... A>
std::string Format(std::string_view format, const A&... args) {
  const std::array<Arg, sizeof...(A)> list{Arg(args)...};
  return FormatArgs(format, list);
}

// The value's text as a message shows it ("5", "2.5", "True").
template <typename T>
std::string ToText(const T& value) {
  return Arg(value).ToText();
}

}  // namespace engine::text
