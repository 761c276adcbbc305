#pragma once
// The device's key/value preference store: int, float and text values under any
// text key (blanks and scrambled text included). Reading a key stored under
// another type answers the default.

#include <memory>
#include <string>

namespace engine {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual std::string GetString(const std::string& key,
                                const std::string& defaultValue = {}) const = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Makes every change so far durable. Returns false (and logs) when it could not.
  virtual bool Save() = 0;
};

// The process-wide store the game reads and writes. In-memory until the game
// installs the file-backed one at start-up; tests get a fresh in-memory store.
class PlayerPrefs {
 public:
  static PreferenceStore& Store();
  static void SetStore(std::unique_ptr<PreferenceStore> store);
  // A fresh, empty in-memory store.
  static void Reset();

  static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
  static int GetInt(const std::string& key, int defaultValue = 0) {
    return Store().GetInt(key, defaultValue);
  }
  static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
  static float GetFloat(const std::string& key, float defaultValue = 0.0f) {
    return Store().GetFloat(key, defaultValue);
  }
  static void SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
  }
  static std::string GetString(const std::string& key, const std::string& defaultValue = {}) {
    return Store().GetString(key, defaultValue);
  }
  static bool HasKey(const std::string& key) { return Store().HasKey(key); }
  static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static bool Save() { return Store().Save(); }
};

}  // namespace engine
