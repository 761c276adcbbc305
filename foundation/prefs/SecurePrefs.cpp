#include "foundation/prefs/SecurePrefs.h"

#include "foundation/utility/TWUtility.h"
#include "platform/prefs/PreferenceStore.h"

using engine::PlayerPrefs;

namespace SecurePrefs {

void SetInt(const std::string& key, int value) {
  PlayerPrefs::SetInt(TWUtility::ScrambleStringFlip(key), value);
  PlayerPrefs::SetString(key, TWUtility::ScrambleStringFlip(std::to_string(value)));
}

int GetInt(const std::string& key, int defaultValue) {
  const int value = PlayerPrefs::GetInt(TWUtility::ScrambleStringFlip(key), 0);
  const std::string check = PlayerPrefs::GetString(key, "");
  return TWUtility::ScrambleStringFlip(std::to_string(value)) == check ? value : defaultValue;
}

void SetBool(const std::string& key, bool value) {
  PlayerPrefs::SetInt(TWUtility::ScrambleStringFlip(key), value ? 1 : 0);
}

bool GetBool(const std::string& key, bool defaultValue) {
  return PlayerPrefs::GetInt(TWUtility::ScrambleStringFlip(key), defaultValue ? 1 : 0) == 1;
}

}  // namespace SecurePrefs
