/*
 * Turns the text scalars of a parsed level tree into floats, ints, booleans, vectors and element
 * lists. Member lookups go through LevelValue::Find and fold an absent key and an empty text into
 * one "nothing here" result; the text they yield is then handed to a number, boolean or vector
 * reader. Strict readers throw LevelDataError with the key and the offending text, while lenient
 * ones fall back to a default. No state is kept between calls, but the string views and element
 * lists returned point into the document, which must outlive them.
 */
#include "run/track/leveldata/LevelFields.h"

#include "platform/text/NumberText.h"
#include "run/track/leveldata/LevelLogText.h"

namespace LevelFields {

namespace {

// Wider than the parser's own blanks: a decoded string can hold a form feed or vertical tab
// through an escape.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// ASCII letters only, whatever the process's locale: the words compared are English.
char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) {
      return false;
    }
  }
  return true;
}

// Keys come from the loaders' own code, never from the document.
std::string Quoted(std::string_view key) {
  std::string quoted;
  quoted.reserve(key.size() + 2);
  quoted += '"';
  quoted += key;
  quoted += '"';
  return quoted;
}

// Being noreturn lets StrictBool end in this call without a return value.
[[noreturn]] void Malformed(std::string_view key, std::string_view text, std::string_view what) {
  throw LevelDataError(Quoted(key) + ": " + QuotedForLog(text) + " is not " + std::string(what));
}

}  // namespace

bool TryParseFloat(std::string_view text, float& out) {
  // No digit grouping: in level data a comma only ever separates vector components.
  engine::text::ParseOptions options;
  options.allowGroupSeparators = false;
  return engine::text::TryParseFloat(text, out, options);
}

bool TryParseInt(std::string_view text, int& out) {
  const auto value = engine::text::ParseInt(text);
  if (!value) {
    return false;
  }
  // Written only on success, so a failed parse leaves the caller's value as it was.
  out = *value;
  return true;
}

std::optional<std::string_view> Scalar(const LevelValue& object, std::string_view key) {
  const LevelValue* value = object.Find(key);
  if (value == nullptr) {
    return std::nullopt;
  }
  // Must come before the emptiness test: Text() is empty for a container, so an array would
  // otherwise pass as an absent value.
  if (!value->IsText()) {
    throw LevelDataError(Quoted(key) + " must be a single value");
  }
  // A bare null is not absent: the parser keeps it as the four characters "null".
  if (value->Text().empty()) {
    return std::nullopt;
  }
  return std::string_view(value->Text());
}

std::string_view RequiredScalar(const LevelValue& object, std::string_view key) {
  const auto text = Scalar(object, key);
  if (!text) {
    throw LevelDataError(Quoted(key) + " is missing");
  }
  return *text;
}

float StrictNumber(std::string_view text, std::string_view key) {
  float value = 0.0f;
  if (!TryParseFloat(text, value)) {
    Malformed(key, text, "a finite number");
  }
  return value;
}

float LenientNumber(std::string_view text) {
  float value = 0.0f;
  return TryParseFloat(text, value) ? value : 0.0f;
}

int Integer(std::string_view text, std::string_view key) {
  int value = 0;
  if (!TryParseInt(text, value)) {
    Malformed(key, text, "an integer");
  }
  return value;
}

bool StrictBool(std::string_view text, std::string_view key) {
  const auto trimmed = Trim(text);
  if (EqualsIgnoringCase(trimmed, "true")) {
    return true;
  }
  if (EqualsIgnoringCase(trimmed, "false")) {
    return false;
  }
  Malformed(key, text, "True or False");
}

// Only the word itself turns a present flag off: "0" is non-empty and differs from "false", so it
// reads as true.
bool LenientFlag(std::optional<std::string_view> text) {
  if (!text || text->empty()) {
    return false;
  }
  return !EqualsIgnoringCase(*text, "false");
}

engine::Vector3 Vector(std::string_view text, std::string_view key) {
  float parts[3] = {};
  const char* at = text.data();
  const char* const end = at + text.size();
  for (int i = 0; i < 3; ++i) {
    // Pieces are a few characters long: found by a plain walk rather than a call.
    const char* comma = at;
    // The view has no terminator of its own, so the walk must stop at end or it would run on into
    // the document's next characters.
    while (comma != end && *comma != ',') {
      ++comma;
    }
    if (!TryParseFloat(std::string_view(at, static_cast<std::size_t>(comma - at)), parts[i])) {
      Malformed(key, text, "a vector x,y,z");
    }
    // Only the first two pieces need a comma after them: "1,2" raises at i = 1, while "1,2,3,4"
    // stops before the 4 is looked at.
    if (i < 2) {
      if (comma == end) {
        Malformed(key, text, "a vector x,y,z");
      }
      at = comma + 1;
    }
  }
  return {parts[0], parts[1], parts[2]};
}

namespace {
// The array under the key; null when the key is absent or its value empty.
const LevelValue* ArrayOf(const LevelValue& object, std::string_view key) {
  const LevelValue* value = object.Find(key);
  // An empty text is not an array, so testing it first keeps "" from raising below.
  if (value == nullptr || value->IsEmptyText()) {
    return nullptr;
  }
  if (!value->IsArray()) {
    throw LevelDataError(Quoted(key) + " must be an array");
  }
  return value;
}
}  // namespace

// Applies the iterator's skipping rule, so the count matches a walk: three items with one empty
// give 2.
std::size_t ElementList::size() const {
  std::size_t count = 0;
  for (const auto& item : items_) {
    count += item.IsEmptyText() ? 0 : 1;
  }
  return count;
}

ElementList Elements(const LevelValue& object, std::string_view key) {
  const LevelValue* array = ArrayOf(object, key);
  return array == nullptr ? ElementList() : ElementList(array->Items());
}

std::vector<engine::Vector3> Vectors(const LevelValue& object, std::string_view key) {
  std::vector<engine::Vector3> vectors;
  const LevelValue* array = ArrayOf(object, key);
  if (array == nullptr) {
    return vectors;
  }
  // Straight from the items: no list of them on the way.
  vectors.reserve(array->Items().size());
  for (const auto& item : array->Items()) {
    // Skipped items leave no gap, so later vectors move down and an index here may differ from the
    // document's.
    if (item.IsEmptyText()) {
      continue;
    }
    if (!item.IsText()) {
      throw LevelDataError(Quoted(key) + " must hold vector texts");
    }
    vectors.push_back(Vector(item.Text(), key));
  }
  return vectors;
}

// Find returns null on a non-object, so without this check a wrong element would look like an
// object with every key absent.
const LevelValue& AsObject(const LevelValue& element, std::string_view key) {
  if (!element.IsObject()) {
    throw LevelDataError(Quoted(key) + " must hold objects");
  }
  return element;
}

}  // namespace LevelFields
