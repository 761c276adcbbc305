/*
 * Translates typed preference fields to and from the store's int, float and string entries. Bools,
 * 32-bit signed ints, floats and strings map straight to a store call, while doubles, 64-bit ints
 * and unsigned ints travel as text and share one parsing helper on the way back. The current value
 * is passed down as the fallback of every read, so the encodings hold no state of their own.
 */
#include "foundation/prefs/TWPref.h"

#include <optional>

#include "foundation/logging/EditorDebug.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/NumberText.h"

using engine::PlayerPrefs;

namespace {

// Reads a number stored as text; text that is not one keeps the current value.
template <typename T, typename Parse>
T ReadNumberText(const std::string& key, T current, const std::string& currentText, Parse parse) {
  // The fallback is the current value's own text, so a missing key takes the same parse path as a
  // stored one instead of handing parse an empty text.
  const std::string text = PlayerPrefs::GetString(key, currentText);
  if (const std::optional<T> value = parse(text))
    return *value;
  TWUtils::EditorDebug::LogWarning("TWPref: \"{0}\" holds \"{1}\", which is not a number", key,
                                   text);
  return current;
}

}  // namespace

bool TWPref::HasKey() const {
  return PlayerPrefs::HasKey(key);
}

bool TWPrefEncoding<bool>::Read(const std::string& key, bool current) {
  // The fallback goes through the same test as a stored int: a missing key with current true
  // yields 1 and so true, while a stored 2 gives false.
  return PlayerPrefs::GetInt(key, current ? 1 : 0) == 1;
}
void TWPrefEncoding<bool>::Write(const std::string& key, bool value) {
  PlayerPrefs::SetInt(key, value ? 1 : 0);
}

std::int32_t TWPrefEncoding<std::int32_t>::Read(const std::string& key, std::int32_t current) {
  return PlayerPrefs::GetInt(key, current);
}
void TWPrefEncoding<std::int32_t>::Write(const std::string& key, std::int32_t value) {
  PlayerPrefs::SetInt(key, value);
}

float TWPrefEncoding<float>::Read(const std::string& key, float current) {
  return PlayerPrefs::GetFloat(key, current);
}
void TWPrefEncoding<float>::Write(const std::string& key, float value) {
  PlayerPrefs::SetFloat(key, value);
}

double TWPrefEncoding<double>::Read(const std::string& key, double current) {
  return ReadNumberText<double>(key, current, engine::text::FormatDouble(current),
                                [](const std::string& t) { return engine::text::ParseDouble(t); });
}
void TWPrefEncoding<double>::Write(const std::string& key, double value) {
  PlayerPrefs::SetString(key, engine::text::FormatDouble(value));
}

std::int64_t TWPrefEncoding<std::int64_t>::Read(const std::string& key, std::int64_t current) {
  // Text leaves room for values such as 5000000000, which the signed 32-bit int of the int32
  // encoding can't hold.
  return ReadNumberText<std::int64_t>(
      key, current, engine::text::FormatInt(current),
      [](const std::string& t) { return engine::text::ParseInt64(t); });
}
void TWPrefEncoding<std::int64_t>::Write(const std::string& key, std::int64_t value) {
  PlayerPrefs::SetString(key, engine::text::FormatInt(value));
}

std::uint32_t TWPrefEncoding<std::uint32_t>::Read(const std::string& key, std::uint32_t current) {
  return ReadNumberText<std::uint32_t>(
      key, current, engine::text::FormatUInt(current),
      [](const std::string& t) { return engine::text::ParseUInt32(t); });
}
void TWPrefEncoding<std::uint32_t>::Write(const std::string& key, std::uint32_t value) {
  // The upper half of the unsigned range, from 2147483648 up, doesn't fit a signed 32-bit int
  // either, hence text.
  PlayerPrefs::SetString(key, engine::text::FormatUInt(value));
}

std::string TWPrefEncoding<std::string>::Read(const std::string& key, const std::string& current) {
  return PlayerPrefs::GetString(key, current);
}
void TWPrefEncoding<std::string>::Write(const std::string& key, const std::string& value) {
  PlayerPrefs::SetString(key, value);
}

bool TWPrefBool::GetBool(const std::string& key, bool defaultValue) {
  return TWPrefEncoding<bool>::Read(key, defaultValue);
}

void TWPrefBool::SetBool(const std::string& key, bool value) {
  // A field on the same key that has already loaded doesn't notice this write, because its Value
  // keeps returning the copy in memory.
  TWPrefEncoding<bool>::Write(key, value);
}
