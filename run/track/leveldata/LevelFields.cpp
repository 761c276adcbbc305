#include "run/track/leveldata/LevelFields.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace LevelFields {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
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

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string Quoted(std::string_view key) {
  return "\"" + std::string(key) + "\"";
}

[[noreturn]] void Malformed(std::string_view key, std::string_view text, std::string_view what) {
  throw LevelDataError(Quoted(key) + ": \"" + std::string(text) + "\" is not " + std::string(what));
}

}  // namespace

bool TryParseFloat(std::string_view text, float& out) {
  text = Trim(text);
  const std::size_t n = text.size();
  std::size_t i = 0;
  const bool negative = i < n && text[i] == '-';
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    ++i;
  }
  const std::size_t bodyStart = i;
  // Where the first significant digit sits decides, on overflow or underflow, which of
  // the two it was.
  long long firstSignificant = 0;
  bool seenSignificant = false;
  long long position = 0;
  std::size_t digits = 0;
  for (; i < n && IsDigit(text[i]); ++i, ++digits) {
    if (!seenSignificant && text[i] != '0') {
      seenSignificant = true;
      firstSignificant = position;
    }
    ++position;
  }
  const long long integerDigits = position;
  if (i < n && text[i] == '.') {
    ++i;
    for (; i < n && IsDigit(text[i]); ++i, ++digits) {
      if (!seenSignificant && text[i] != '0') {
        seenSignificant = true;
        firstSignificant = position;
      }
      ++position;
    }
  }
  if (digits == 0) {
    return false;
  }
  long long exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool negativeExponent = i < n && text[i] == '-';
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      ++i;
    }
    std::size_t exponentDigits = 0;
    for (; i < n && IsDigit(text[i]); ++i, ++exponentDigits) {
      if (exponent < 100000) {
        exponent = exponent * 10 + (text[i] - '0');
      }
    }
    if (exponentDigits == 0) {
      return false;
    }
    if (negativeExponent) {
      exponent = -exponent;
    }
  }
  if (i != n) {
    return false;
  }

  double value = 0.0;
  const char* first = text.data() + bodyStart;
  const char* last = text.data() + n;
  const auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec == std::errc::result_out_of_range) {
    const long long magnitude = integerDigits - firstSignificant + exponent;
    if (!seenSignificant || magnitude <= 0) {
      value = 0.0;  // too small to hold: it is zero
    } else {
      return false;
    }
  } else if (ec != std::errc() || ptr != last) {
    return false;
  }
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
    return false;
  }
  out = static_cast<float>(negative ? -value : value);
  return true;
}

bool TryParseInt(std::string_view text, int& out) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') {
      return false;
    }
  }
  if (text.empty()) {
    return false;
  }
  int value = 0;
  const char* last = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), last, value);
  if (ec != std::errc() || ptr != last) {
    return false;
  }
  out = value;
  return true;
}

std::optional<std::string_view> Scalar(const LevelValue& object, std::string_view key) {
  const LevelValue* value = object.Find(key);
  if (value == nullptr) {
    return std::nullopt;
  }
  if (!value->IsText()) {
    throw LevelDataError(Quoted(key) + " must be a single value");
  }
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

bool LenientFlag(std::optional<std::string_view> text) {
  if (!text || text->empty()) {
    return false;
  }
  return !EqualsIgnoringCase(Trim(*text), "false");
}

LevelVector3 Vector(std::string_view text, std::string_view key) {
  float parts[3] = {};
  std::size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    if (start > text.size()) {
      Malformed(key, text, "a vector x,y,z");
    }
    const std::size_t comma = text.find(',', start);
    const auto piece =
        text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
    if (!TryParseFloat(piece, parts[i])) {
      Malformed(key, text, "a vector x,y,z");
    }
    start = comma == std::string_view::npos ? text.size() + 1 : comma + 1;
  }
  return {parts[0], parts[1], parts[2]};
}

std::vector<const LevelValue*> Elements(const LevelValue& object, std::string_view key) {
  std::vector<const LevelValue*> elements;
  const LevelValue* value = object.Find(key);
  if (value == nullptr || value->IsEmptyText()) {
    return elements;
  }
  if (!value->IsArray()) {
    throw LevelDataError(Quoted(key) + " must be an array");
  }
  elements.reserve(value->Items().size());
  for (const auto& item : value->Items()) {
    if (!item.IsEmptyText()) {
      elements.push_back(&item);
    }
  }
  return elements;
}

std::vector<LevelVector3> Vectors(const LevelValue& object, std::string_view key) {
  std::vector<LevelVector3> vectors;
  for (const LevelValue* element : Elements(object, key)) {
    if (!element->IsText()) {
      throw LevelDataError(Quoted(key) + " must hold vector texts");
    }
    vectors.push_back(Vector(element->Text(), key));
  }
  return vectors;
}

const LevelValue& AsObject(const LevelValue& element, std::string_view key) {
  if (!element.IsObject()) {
    throw LevelDataError(Quoted(key) + " must hold objects");
  }
  return element;
}

}  // namespace LevelFields
