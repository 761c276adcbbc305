#pragma once
// The reading rules every value of a level document follows: empty text is absent,
// strict and lenient numbers and booleans, "x,y,z" vectors and enumerations by exact
// name or declared decimal value. Numbers are always read in the invariant form ('.'
// decimal point, no grouping), whatever the process's locale. A value that breaks its
// rule raises LevelDataError naming the key.

#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math/Vector3.h"
#include "run/track/leveldata/LevelDataError.h"
#include "run/track/leveldata/LevelJson.h"
#include "run/track/leveldata/LevelLogText.h"
#include "shared/enums/EnumNames.h"

namespace LevelFields {

// The level's number form: optional sign, digits, optional fraction, optional exponent,
// blanks around allowed, no digit grouping. Values beyond float's range are refused.
bool TryParseFloat(std::string_view text, float& out);
// Optional sign and digits; blanks around are allowed.
bool TryParseInt(std::string_view text, int& out);

// The text of a scalar member, or nullopt when the key is absent or its text is empty.
// An array or object where a scalar belongs raises.
std::optional<std::string_view> Scalar(const LevelValue& object, std::string_view key);
// As Scalar, but the value is required.
std::string_view RequiredScalar(const LevelValue& object, std::string_view key);

float StrictNumber(std::string_view text, std::string_view key);
// Anything that is not a number reads as 0.
float LenientNumber(std::string_view text);
int Integer(std::string_view text, std::string_view key);
// "true" or "false" in any letter case, blanks around ignored; anything else raises.
bool StrictBool(std::string_view text, std::string_view key);
// True for "true", false for "false" (any letter case, nothing else around it), true for
// any other non-empty text (" false " among them), false when absent or empty.
bool LenientFlag(std::optional<std::string_view> text);
// "x,y,z": the first three comma-separated pieces must be numbers; more are ignored.
engine::Vector3 Vector(std::string_view text, std::string_view key);

template <NamedEnum E>
E Enumeration(std::string_view text, std::string_view key) {
  E value{};
  if (!TryParse(text, value)) {
    throw LevelDataError("\"" + std::string(key) + "\": " + QuotedForLog(text) +
                         " is not a known name");
  }
  return value;
}

// The elements of an array, skipping those whose text is empty: a view over the
// document's own nodes, valid as long as the document.
class ElementList {
 public:
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = const LevelValue*;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    Iterator(const LevelValue::Node* at, const LevelValue::Node* end) : at_(at), end_(end) {
      SkipEmpty();
    }
    const LevelValue* operator*() const { return at_; }
    Iterator& operator++() {
      ++at_;
      SkipEmpty();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    void SkipEmpty() {
      while (at_ != end_ && at_->IsEmptyText()) {
        ++at_;
      }
    }
    const LevelValue::Node* at_ = nullptr;
    const LevelValue::Node* end_ = nullptr;
  };

  ElementList() = default;
  explicit ElementList(std::span<const LevelValue::Node> items) : items_(items) {}

  Iterator begin() const { return {items_.data(), items_.data() + items_.size()}; }
  Iterator end() const { return {items_.data() + items_.size(), items_.data() + items_.size()}; }
  bool empty() const { return begin() == end(); }
  // Counted on each call.
  std::size_t size() const;

 private:
  std::span<const LevelValue::Node> items_;
};

// The elements of an array member. Absent or empty gives no elements; any other scalar,
// or an object, raises.
ElementList Elements(const LevelValue& object, std::string_view key);
// The elements as vectors; an element that is not a scalar raises.
std::vector<engine::Vector3> Vectors(const LevelValue& object, std::string_view key);
// An element of an object array must be an object.
const LevelValue& AsObject(const LevelValue& element, std::string_view key);

}  // namespace LevelFields
