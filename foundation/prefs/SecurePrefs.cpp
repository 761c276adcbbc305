/*
 * Keeps ints and flags in the preference store under a scrambled key. An int also gets a scrambled
 * text copy under the plain key, and a read scrambles the number it finds again and compares the
 * two.
 */
#include "foundation/prefs/SecurePrefs.h"

#include <string>

#include "foundation/utility/TWUtility.h"
#include "platform/prefs/PreferenceStore.h"

using engine::PlayerPrefs;

namespace SecurePrefs {

namespace {

// The store takes its keys as strings: these keep their room from one call to the next.
struct KeyBuffers {
  std::string plain;
  std::string scrambled;
};

KeyBuffers& Buffers() {
  thread_local KeyBuffers buffers;
  return buffers;
}

// The reference lasts until the next Plain call on this thread. Scrambled fills a separate buffer,
// so one key of each kind can be held at once.
const std::string& Plain(std::string_view key) {
  std::string& plain = Buffers().plain;
  plain.assign(key);
  return plain;
}

const std::string& Scrambled(std::string_view key) {
  std::string& scrambled = Buffers().scrambled;
  scrambled.assign(key);
  TWUtility::ScrambleStringFlipInPlace(scrambled);
  return scrambled;
}

}  // namespace

void SetInt(std::string_view key, int value) {
  PlayerPrefs::SetInt(Scrambled(key), value);
  PlayerPrefs::SetString(Plain(key), TWUtility::ScrambleStringFlip(std::to_string(value)));
}

int GetInt(std::string_view key, int defaultValue) {
  const int value = PlayerPrefs::GetInt(Scrambled(key), 0);
  const std::string check = PlayerPrefs::GetString(Plain(key), "");
  // If 5 was saved and the number edited to 9, scrambled "9" differs from the stored text and the
  // default comes back.
  return TWUtility::ScrambleStringFlip(std::to_string(value)) == check ? value : defaultValue;
}

void SetBool(std::string_view key, bool value) {
  PlayerPrefs::SetInt(Scrambled(key), value ? 1 : 0);
}

bool GetBool(std::string_view key, bool defaultValue) {
  return PlayerPrefs::GetInt(Scrambled(key), defaultValue ? 1 : 0) == 1;
}

}  // namespace SecurePrefs
