/*
 * Stores preferences through SecurePrefs for ints and flags, and directly in PlayerPrefs for
 * strings, floats and int arrays. The plain setters count the call and then use the same path as
 * the Secure ones, so calling a Secure setter directly leaves the count alone. Dates are built on
 * the checked strings. Save clears the count and then has the store written.
 */
#include "foundation/legacy/Prefs.h"

#include <charconv>

#include "foundation/legacy/Utility.h"
#include "foundation/logging/EditorDebug.h"
#include "foundation/prefs/SecurePrefs.h"
#include "platform/core/StaticState.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/DateText.h"

namespace TWSharedScripts {

namespace {

using engine::PlayerPrefs;

struct PrefsState {
  std::string encryptionKey;
  int keysSaved = 0;
  std::string sb;  // emptied by Save, never filled
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

// The registered reset assigns a fresh PrefsState, clearing the key, the count and sb together.
const bool kRegistered = engine::StaticState::Register([] { State() = {}; });

std::string Scrambled(const std::string& text) {
  return Utility::ScrambleStringFlip(text);
}

// Counts calls, not distinct keys: setting one key twice adds two.
void Count() {
  (void)kRegistered;
  ++State().keysSaved;
}

}  // namespace

std::string& Prefs::ENCRYPTION_KEY() {
  return State().encryptionKey;
}
int Prefs::KeysSaved() {
  return State().keysSaved;
}

bool Prefs::HasKey(const std::string& key) {
  return PlayerPrefs::HasKey(key);
}
void Prefs::DeleteKey(const std::string& key) {
  PlayerPrefs::DeleteKey(key);
}
void Prefs::DeleteAll() {
  PlayerPrefs::DeleteAll();
}

// Ints and flags share the saved profile's layout.
void Prefs::SetIntSecure(const std::string& key, int value) {
  SecurePrefs::SetInt(key, value);
}

int Prefs::GetIntSecure(const std::string& key, int defaultValue) {
  return SecurePrefs::GetInt(key, defaultValue);
}

void Prefs::SetInt(const std::string& key, int value) {
  Count();
  SetIntSecure(key, value);
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
  return GetIntSecure(key, defaultValue);
}

void Prefs::SetBoolSecure(const std::string& key, bool value) {
  SecurePrefs::SetBool(key, value);
}

bool Prefs::GetBoolSecure(const std::string& key, bool defaultValue) {
  return SecurePrefs::GetBool(key, defaultValue);
}

bool Prefs::GetBoolSecure(const std::string& key) {
  return SecurePrefs::GetBool(key, false);
}

void Prefs::SetBool(const std::string& key, bool value) {
  Count();
  SetBoolSecure(key, value);
}

bool Prefs::GetBool(const std::string& key, bool defaultValue) {
  return GetBoolSecure(key, defaultValue);
}

// Writes two entries that GetStringSecure compares. Both must be written together, because a
// change to only one makes the pair disagree and the read return the default.
void Prefs::SetStringSecure(const std::string& key, const std::string& value) {
  PlayerPrefs::SetString(Scrambled(key), value);
  PlayerPrefs::SetString(key, Scrambled(value));
}

std::string Prefs::GetStringSecure(const std::string& key, const std::string& defaultValue) {
  // Takes the readable value from the scrambled key, scrambles it again and compares that with the
  // copy under the plain key. The check therefore never needs to undo the scrambling.
  std::string value = PlayerPrefs::GetString(Scrambled(key), {});
  return Scrambled(value) == PlayerPrefs::GetString(key, {}) ? value : defaultValue;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  Count();
  SetStringSecure(key, value);
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  return GetStringSecure(key, defaultValue);
}

// Floats are counted but have no scrambled twin, so a changed value is read back as it stands.
void Prefs::SetFloat(const std::string& key, float value) {
  Count();
  PlayerPrefs::SetFloat(key, value);
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
  return PlayerPrefs::GetFloat(key, defaultValue);
}

// Goes through SetStringSecure, so the date gets the twin check but does not raise the count.
void Prefs::SetDateTimeSecure(const std::string& key, engine::DateTime value) {
  SetStringSecure(key, engine::text::FormatDateTime(value, "G"));
}

engine::DateTime Prefs::GetDateTimeSecure(const std::string& key, engine::DateTime defaultValue) {
  const std::string text = GetStringSecure(key, {});
  // A failed twin check also arrives here as empty text, because the default passed above is
  // empty. Text that passes the check but does not parse as a date ends in the same default.
  if (text.empty())
    return defaultValue;
  return engine::DateTime::Parse(text).value_or(defaultValue);
}

engine::DateTime Prefs::GetDateTimeSecure(const std::string& key) {
  return GetDateTimeSecure(key, engine::DateTime::MinValue());
}

// Every number is followed by a comma, so 3 and -1 become "3,-1,". An empty span stores an empty
// text, which loads as no values.
void Prefs::SaveIntArray(const std::string& key, std::span<const int> values) {
  std::string text;
  for (const int value : values)
    text += std::to_string(value) + ",";
  PlayerPrefs::SetString(key, text);
}

std::vector<int> Prefs::LoadIntArray(const std::string& key) {
  const std::string text = PlayerPrefs::GetString(key, {});
  std::vector<int> values;
  std::size_t start = 0;
  while (start < text.size()) {
    // Without a further comma, find returns npos and min turns it into the text's size. For "1,2"
    // the last piece runs from 2 to 3, and start becomes 4, which ends the loop.
    const std::size_t end = std::min(text.find(',', start), text.size());
    const std::string_view piece(text.data() + start, end - start);
    start = end + 1;
    if (piece.empty())
      continue;
    int value = 0;
    const auto [last, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The whole piece must be used up, so "12x" is refused, as are " 5" and numbers too large for
    // an int.
    if (error != std::errc() || last != piece.data() + piece.size()) {
      TWUtils::EditorDebug::LogWarning("Prefs.LoadIntArray: skipped \"" + std::string(piece) +
                                       "\" under " + key + ": not a whole number");
      continue;
    }
    values.push_back(value);
  }
  return values;
}

void Prefs::Save() {
  State().sb.clear();
  State().keysSaved = 0;
  PlayerPrefs::Save();
}

}  // namespace TWSharedScripts
