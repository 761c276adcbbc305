#pragma once
// Name tables for the game's enumerations. Level data names enumerators by their exact,
// case-sensitive name (or by decimal value) and analytics sends the names, so each
// enumeration carries one table of (value, name) and every lookup goes through it.
//
//   template <> struct EnumNames<GameState> {
//     static constexpr std::array<EnumEntry<GameState>, 9> kEntries{{{GameState::MainMenu,
//     "MainMenu"}, ...}};
//   };

#include <array>
#include <charconv>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/utility/EnumValues.h"

template <typename E>
struct EnumEntry {
  E value;
  std::string_view name;
};

template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::kEntries;
};

// A named enumeration can also be listed by value (Generic::GetEnumValues).
namespace TWUtils {
template <NamedEnum E>
struct EnumValues<E> : EnumNames<E> {};
}  // namespace TWUtils

template <NamedEnum E>
constexpr std::span<const EnumEntry<E>> Members() {
  return std::span<const EnumEntry<E>>(EnumNames<E>::kEntries);
}

// True when the table lists values 0, 1, 2... in order: the shape of most of the game's
// enumerations, checked where they are declared.
template <typename E, std::size_t N>
constexpr bool IsSequentialFromZero(const std::array<EnumEntry<E>, N>& entries) {
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<std::size_t>(entries[i].value) != i) {
      return false;
    }
  }
  return true;
}

template <NamedEnum E>
constexpr const EnumEntry<E>* FindMember(E value) {
  for (const auto& entry : EnumNames<E>::kEntries) {
    if (entry.value == value) {
      return &entry;
    }
  }
  return nullptr;
}

template <NamedEnum E>
constexpr bool IsDefined(E value) {
  return FindMember(value) != nullptr;
}

// The enumerator's name; where two names share a value the first listed wins.
template <NamedEnum E>
constexpr std::optional<std::string_view> NameOf(E value) {
  if (const auto* entry = FindMember(value)) {
    return entry->name;
  }
  return std::nullopt;
}

// The name, or the decimal value as text when the value has no name (a value read
// from outside can be anything).
template <NamedEnum E>
std::string ToString(E value) {
  if (const auto name = NameOf(value)) {
    return std::string(*name);
  }
  return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// Exact, case-sensitive name match.
template <NamedEnum E>
constexpr bool TryParseName(std::string_view text, E& out) {
  for (const auto& entry : EnumNames<E>::kEntries) {
    if (entry.name == text) {
      out = entry.value;
      return true;
    }
  }
  return false;
}

// A decimal integer (optional sign, digits, nothing else) that fits the underlying
// type, whether or not an enumerator has that value.
template <NamedEnum E>
bool TryParseRawValue(std::string_view text, std::underlying_type_t<E>& out) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') {
      return false;
    }
  }
  if (text.empty()) {
    return false;
  }
  std::underlying_type_t<E> parsed{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
  if (ec != std::errc() || ptr != end) {
    return false;
  }
  out = parsed;
  return true;
}

// An exact name, or the decimal value of a declared enumerator. Values no enumerator
// has are refused: they would otherwise travel on as out-of-range state.
template <NamedEnum E>
bool TryParse(std::string_view text, E& out) {
  if (TryParseName(text, out)) {
    return true;
  }
  std::underlying_type_t<E> raw{};
  if (!TryParseRawValue<E>(text, raw) || !IsDefined(static_cast<E>(raw))) {
    return false;
  }
  out = static_cast<E>(raw);
  return true;
}
