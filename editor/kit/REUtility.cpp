/*
 * Turns the values of level objects into fragments of JSON text, reads such values back, and
 * answers small questions about names, modifier keys, the mouse and typed numbers. On the way out
 * a pair's key goes through AppendKey and its value through the form for its type: vectors and
 * booleans become quoted text, ints and floats stay bare. On the way in each SafeParse asks
 * LevelFields for the key's text and hands it to the reader for its type. Nothing here escapes
 * text, so strings must already be fit to stand between quotation marks.
 */
#include "editor/kit/REUtility.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/text/NumberText.h"
#include "run/track/leveldata/LevelFields.h"

namespace DazIvoz {

using JSONParsing = REUtility::JSONParsing;

namespace {

// Adds no comma before the pair, and the key goes in unescaped.
void AppendKey(std::string& json, std::string_view key) {
  json += '"';
  json += key;
  json += "\":";
}

}  // namespace

void JSONParsing::AppendKeyValueJSONPair(std::string& json, std::string_view key,
                                         std::string_view text) {
  AppendKey(json, key);
  json += quote(text);
}

void JSONParsing::AppendKeyValueJSONPair(std::string& json, std::string_view key, int value) {
  AppendKey(json, key);
  json += std::to_string(value);
}

void JSONParsing::AppendKeyValueJSONPair(std::string& json, std::string_view key, float value) {
  AppendKey(json, key);
  json += GeneralNumber(value);
}

void JSONParsing::AppendKeyValueJSONPair(std::string& json, std::string_view key,
                                         engine::Vector3 value) {
  AppendKey(json, key);
  json += Vec3ToJSON(value);
}

// Written as the quoted words "True" and "False", not JSON's bare literals. A string literal would
// land here too, since pointer to bool beats the conversion to string_view, were it not for the
// const char* overload in the header.
void JSONParsing::AppendKeyValueJSONPair(std::string& json, std::string_view key, bool value) {
  AppendKey(json, key);
  json += quote(BoolText(value));
}

// The quotation marks are already part of the result, so a caller must not quote it again: (1,
// 0.5, -2) gives "1.00,0.50,-2.00".
std::string JSONParsing::Vec3ToJSON(engine::Vector3 value) {
  return quote(TwoDecimals(value.x) + "," + TwoDecimals(value.y) + "," + TwoDecimals(value.z));
}

std::string JSONParsing::TwoDecimals(float value) {
  if (!std::isfinite(value)) {
    // No level value is infinite or NaN; a zero keeps the file readable.
    value = 0.0f;
  }
  // The largest float has 39 digits before the point; with sign, point, two decimals and the
  // terminator that is 44 bytes, so 64 hold any value.
  char buffer[64];
  // printf rounds the float's exact binary value to nearest, ties to even. Its decimal
  // point follows the process's locale, so a comma is turned back into a point.
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
  std::string text(buffer);
  for (char& c : text) {
    if (c == ',') {
      c = '.';
    }
  }
  // -0.004 prints as "-0.00". The test comes after the comma is replaced, so it also matches under
  // a locale that prints "-0,00".
  if (text == "-0.00") {
    text = "0.00";
  }
  return text;
}

std::string JSONParsing::GeneralNumber(float value) {
  // This number is written without quotation marks, and JSON has no bare form for infinity or NaN.
  if (!std::isfinite(value)) {
    value = 0.0f;
  }
  return engine::text::FormatFloat(value);
}

// A double quote or backslash inside the text would change where the JSON string ends;
// IsValidItemName keeps both out of item names.
std::string JSONParsing::quote(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

engine::Vector3 JSONParsing::JSONToVec3(std::string_view text) {
  return LevelFields::Vector(text, "vector");
}

// Scalar takes a reference, so a null node must be answered with the default first. The default
// never covers up a bad value: once there is text, its reader decides.
bool JSONParsing::SafeParse(const LevelValue* node, std::string_view key, bool defaultValue) {
  if (node == nullptr) {
    return defaultValue;
  }
  const auto text = LevelFields::Scalar(*node, key);
  return text ? LevelFields::StrictBool(*text, key) : defaultValue;
}

int JSONParsing::SafeParse(const LevelValue* node, std::string_view key, int defaultValue) {
  if (node == nullptr) {
    return defaultValue;
  }
  const auto text = LevelFields::Scalar(*node, key);
  return text ? LevelFields::Integer(*text, key) : defaultValue;
}

float JSONParsing::SafeParse(const LevelValue* node, std::string_view key, float defaultValue) {
  if (node == nullptr) {
    return defaultValue;
  }
  const auto text = LevelFields::Scalar(*node, key);
  return text ? LevelFields::StrictNumber(*text, key) : defaultValue;
}

engine::Vector3 JSONParsing::SafeParse(const LevelValue* node, std::string_view key,
                                       engine::Vector3 defaultValue) {
  if (node == nullptr) {
    return defaultValue;
  }
  const auto text = LevelFields::Scalar(*node, key);
  return text ? LevelFields::Vector(*text, key) : defaultValue;
}

bool REUtility::IsValidItemName(std::string_view name) {
  if (name.empty()) {
    return false;
  }
  for (const char c : name) {
    // Where char is signed, the bytes of a non-ASCII UTF-8 letter are negative and would count as
    // below 0x20; as unsigned they are 0x80 or more and pass.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\' || byte < 0x20 || byte == 0x7f) {
      return false;
    }
  }
  return true;
}

bool REUtility::CommandControlHeld() {
  return engine::Input::GetKey(engine::KeyCode::LeftControl) ||
         engine::Input::GetKey(engine::KeyCode::RightControl);
}

bool REUtility::ShiftHeld() {
  return engine::Input::GetKey(engine::KeyCode::LeftShift) ||
         engine::Input::GetKey(engine::KeyCode::RightShift);
}

engine::Vector2 REUtility::GUIMousePosition() {
  // The platform counts from the bottom of the screen, the GUI from the top.
  const engine::Vector3 mouse = engine::Input::mousePosition();
  // On a screen 720 tall, a mouse 700 above the bottom edge is 20 below the top.
  return {mouse.x, static_cast<float>(engine::Device::ScreenHeight()) - mouse.y};
}

bool REUtility::GUIMouseInside(const engine::gui::Rect& rect) {
  const engine::Vector2 mouse = GUIMousePosition();
  return rect.Contains(mouse.x, mouse.y);
}

std::optional<float> REUtility::ParseFloat(std::string_view text) {
  float value = 0.0f;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars ignores the locale and takes neither leading spaces nor a plus sign. It may stop
  // early, as after the 1.5 of "1.5x", so the end is checked too; a number beyond float's range
  // comes back as an error.
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || stop != end || begin == end)
    return std::nullopt;
  return value;
}

std::string REUtility::OneDecimalText(engine::Vector3 value) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(value.x),
                static_cast<double>(value.y), static_cast<double>(value.z));
  return text;
}

}  // namespace DazIvoz
