#pragma once
// Which values an enumeration has. C++ cannot list them, so an enumeration that
// is listed says so with a specialisation holding either its values:
//
//   template <> struct TWUtils::EnumValues<Lane> {
//     static constexpr std::array kValues{Lane::Left, Lane::Middle, Lane::Right};
//   };
//
// or a table of entries that each carry a `value` (the shape of the game's
// enumeration name tables, which can therefore be listed by inheriting them:
// `template <NamedEnum E> struct TWUtils::EnumValues<E> : EnumNames<E> {};`).

#include <type_traits>

namespace TWUtils {

template <typename E>
struct EnumValues;

template <typename E>
concept ListedByValues = requires {
  { EnumValues<E>::kValues[0] } -> std::convertible_to<E>;
};

template <typename E>
concept ListedByEntries = requires {
  { EnumValues<E>::kEntries[0].value } -> std::convertible_to<E>;
};

template <typename E>
concept ListedEnum = std::is_enum_v<E> &&(ListedByValues<E> || ListedByEntries<E>);

}  // namespace TWUtils
