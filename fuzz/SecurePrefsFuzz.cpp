// The checked preference reads over whatever a hand-edited or damaged store may hold:
// both halves of a checked value are written freely, then every checked read of both
// facades runs on them. A read answers the stored value only when its halves agree, and
// a value written through a facade always reads back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/legacy/Prefs.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/utility/TWUtility.h"
#include "fuzz/FuzzSupport.h"
#include "platform/prefs/PreferenceStore.h"

using engine::PlayerPrefs;
using TWSharedScripts::Prefs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Console::SetEcho(false);
  fuzz::InputReader in(data, size);
  PlayerPrefs::DeleteAll();

  const std::string key = in.Text();
  const std::string scrambledKey = TWUtility::ScrambleStringFlip(key);
  // What the store may hold under the two keys: an int or a text under the scrambled
  // key, a text under the plain one (the check half, or an int list, or a date).
  const std::uint8_t layout = in.Byte();
  const std::int32_t storedInt = in.Int();
  const std::string storedCheck = in.Text();
  const std::string storedText = in.Text();
  if (layout & 1) {
    PlayerPrefs::SetInt(scrambledKey, storedInt);
  } else {
    PlayerPrefs::SetString(scrambledKey, storedText);
  }
  if (layout & 2) {
    PlayerPrefs::SetString(key, storedCheck);
  }

  const int fallback = 0x5eed;
  const int read = SecurePrefs::GetInt(key, fallback);
  if (read != fallback && read != PlayerPrefs::GetInt(scrambledKey, 0)) {
    fuzz::Broken("a checked int read something other than what is stored");
  }
  (void)SecurePrefs::GetBool(key, layout & 4);
  (void)Prefs::GetIntSecure(key, fallback);
  (void)Prefs::GetBoolSecure(key, layout & 4);
  (void)Prefs::GetStringSecure(key, "fallback");
  (void)Prefs::GetDateTimeSecure(key);
  (void)Prefs::LoadIntArray(key);

  // A key the scrambler leaves as it is puts both halves under one key; the game's keys
  // are never such.
  if (scrambledKey == key) {
    return 0;
  }
  SecurePrefs::SetInt(key, storedInt);
  if (SecurePrefs::GetInt(key, fallback) != storedInt) {
    fuzz::Broken("a checked int did not read back");
  }
  Prefs::SetStringSecure(key, storedText);
  if (Prefs::GetStringSecure(key, "fallback") != storedText) {
    fuzz::Broken("a checked text did not read back");
  }
  SecurePrefs::SetBool(key, layout & 8);
  if (SecurePrefs::GetBool(key, !(layout & 8)) != static_cast<bool>(layout & 8)) {
    fuzz::Broken("a checked flag did not read back");
  }
  return 0;
}
