#pragma once
// The older preference facade. Checked values keep a scrambled twin: the value
// under the scrambled key and a scrambled copy under the plain key (or, for
// bools, the value under the scrambled key only). A value edited by hand stops
// matching its twin and reads as the default. This is obfuscation against
// casual edits, not protection: the scrambler is public and keyless.

#include <span>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"

namespace TWSharedScripts {

class Prefs {
 public:
  // Nothing reads it; a setting, empty unless configured, never a constant.
  static std::string& ENCRYPTION_KEY();
  // Set calls since the last Save.
  static int KeysSaved();

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  static void SetIntSecure(const std::string& key, int value);
  static int GetIntSecure(const std::string& key, int defaultValue);
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue);
  static int GetInt(const std::string& key) { return GetInt(key, 0); }

  static void SetBoolSecure(const std::string& key, bool value);
  static bool GetBoolSecure(const std::string& key, bool defaultValue);
  static bool GetBoolSecure(const std::string& key);
  static void SetBool(const std::string& key, bool value);
  static bool GetBool(const std::string& key, bool defaultValue);

  static void SetStringSecure(const std::string& key, const std::string& value);
  static std::string GetStringSecure(const std::string& key, const std::string& defaultValue);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static std::string GetString(const std::string& key) { return GetString(key, {}); }

  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue);

  // Stored as invariant text ("MM/dd/yyyy HH:mm:ss"), whatever the locale.
  static void SetDateTimeSecure(const std::string& key, engine::DateTime value);
  static engine::DateTime GetDateTimeSecure(const std::string& key, engine::DateTime defaultValue);
  static engine::DateTime GetDateTimeSecure(const std::string& key);

  // "1,2,3," under the plain key, neither scrambled nor counted.
  static void SaveIntArray(const std::string& key, std::span<const int> values);
  // Pieces that are not decimal ints are skipped with a warning.
  static std::vector<int> LoadIntArray(const std::string& key);

  // Resets the count and makes the store durable.
  static void Save();
};

}  // namespace TWSharedScripts
