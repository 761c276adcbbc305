#pragma once
// The reading rules every value of a level document follows: empty text is absent,
// strict and lenient numbers and booleans, "x,y,z" vectors and enumerations by exact
// name or declared decimal value. Numbers are always read in the invariant form ('.'
// decimal point, no grouping), whatever the process's locale. A value that breaks its
// rule raises LevelDataError naming the key.

#include <optional>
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

// The elements of an array member, skipping elements whose text is empty. Absent or
// empty gives no elements; any other scalar, or an object, raises.
std::vector<const LevelValue*> Elements(const LevelValue& object, std::string_view key);
// The elements as vectors; an element that is not a scalar raises.
std::vector<engine::Vector3> Vectors(const LevelValue& object, std::string_view key);
// An element of an object array must be an object.
const LevelValue& AsObject(const LevelValue& element, std::string_view key);

}  // namespace LevelFields
