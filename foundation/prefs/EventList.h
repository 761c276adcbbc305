#pragma once
// A growable list that raises OnChangeEvent after each Add, AddRange, Remove,
// RemoveAt and RemoveRange (once per call, even when Remove found nothing). Every
// other change (insert, clear, element assignment, sort, filling from JSON) raises
// nothing. A failing call (an index out of range) throws std::out_of_range and
// raises nothing.

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "foundation/extensions/JsonTypes.h"

#include "foundation/prefs/TWEvent.h"

template <typename T>
class EventList : public std::vector<T> {
 public:
  using std::vector<T>::vector;

  TWEvent<> OnChangeEvent;

  void Add(const T& item) {
    this->push_back(item);
    OnChangeEvent.Invoke();
  }
  template <typename Range>
  void AddRange(const Range& items) {
    this->insert(this->end(), std::begin(items), std::end(items));
    OnChangeEvent.Invoke();
  }
  void Remove(const T& item) {
    auto it = std::find(this->begin(), this->end(), item);
    if (it != this->end())
      this->erase(it);
    OnChangeEvent.Invoke();
  }
  void RemoveAt(std::size_t index) {
    if (index >= this->size())
      throw std::out_of_range("EventList::RemoveAt: index out of range");
    this->erase(this->begin() + static_cast<std::ptrdiff_t>(index));
    OnChangeEvent.Invoke();
  }
  void RemoveRange(std::size_t index, std::size_t count) {
    if (index > this->size() || count > this->size() - index)
      throw std::out_of_range("EventList::RemoveRange: range out of range");
    const auto first = this->begin() + static_cast<std::ptrdiff_t>(index);
    this->erase(first, first + static_cast<std::ptrdiff_t>(count));
    OnChangeEvent.Invoke();
  }
};

template <typename T>
void to_json(nlohmann::json& j, const EventList<T>& list) {
  j = static_cast<const std::vector<T>&>(list);
}

template <typename T>
void from_json(const nlohmann::json& j, EventList<T>& list) {
  static_cast<std::vector<T>&>(list) = j.get<std::vector<T>>();
}
