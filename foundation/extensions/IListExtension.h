#pragma once
// List helpers drawing on the game's random source.

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace Extensions::Ilist {

void LogEmptyGetRandom();

class IListExtension {
 public:
  // An element at a uniformly drawn index. An empty list is logged and answers a
  // default element.
  template <typename List>
  static auto GetRandom(const List& list) -> typename List::value_type {
    if (list.empty()) {
      LogEmptyGetRandom();
      return typename List::value_type{};
    }
    const int last = static_cast<int>(list.size()) - 1;
    return list[static_cast<std::size_t>(engine::Random::RangeInclusive(0, last))];
  }

  // Fisher-Yates from the end; a list of one or none draws nothing.
  template <typename List>
  static void Shuffle(List& list) {
    std::size_t n = list.size();
    while (n > 1) {
      const auto k =
          static_cast<std::size_t>(engine::Random::RangeInclusive(0, static_cast<int>(n) - 1));
      --n;
      using std::swap;
      swap(list[k], list[n]);
    }
  }

  template <typename T>
  static std::vector<T> CreateArrayWithDefault(std::size_t length, const T& value) {
    return std::vector<T>(length, value);
  }
};

}  // namespace Extensions::Ilist
