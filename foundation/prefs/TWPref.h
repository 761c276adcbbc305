#pragma once
// Preference fields: small objects bound to one key of the preference store. Each
// loads its key on first use and writes every change straight through (the store
// decides when to reach the disk).

#include <cstdint>
#include <string>

class TWPref {
 public:
  explicit TWPref(std::string prefKey) : key(std::move(prefKey)) {}
  virtual ~TWPref() = default;
  TWPref(const TWPref&) = delete;
  TWPref& operator=(const TWPref&) = delete;

  // Writes the field's value to the store (the typed fields write in their setters).
  virtual void SaveData() {}
  bool HasKey() const;
  const std::string& Key() const { return key; }

 protected:
  const std::string key;
};

// How each typed field meets the store: the kind of stored value and its text.
template <typename T>
struct TWPrefEncoding;

template <>
struct TWPrefEncoding<bool> {
  // Stored as the int 1 or 0; only a stored 1 reads as true.
  static bool Read(const std::string& key, bool current);
  static void Write(const std::string& key, bool value);
};
template <>
struct TWPrefEncoding<std::int32_t> {
  static std::int32_t Read(const std::string& key, std::int32_t current);
  static void Write(const std::string& key, std::int32_t value);
};
template <>
struct TWPrefEncoding<float> {
  static float Read(const std::string& key, float current);
  static void Write(const std::string& key, float value);
};
// The text forms use the invariant number text, whatever the device's language.
template <>
struct TWPrefEncoding<double> {
  static double Read(const std::string& key, double current);
  static void Write(const std::string& key, double value);
};
template <>
struct TWPrefEncoding<std::int64_t> {
  static std::int64_t Read(const std::string& key, std::int64_t current);
  static void Write(const std::string& key, std::int64_t value);
};
template <>
struct TWPrefEncoding<std::uint32_t> {
  static std::uint32_t Read(const std::string& key, std::uint32_t current);
  static void Write(const std::string& key, std::uint32_t value);
};
template <>
struct TWPrefEncoding<std::string> {
  static std::string Read(const std::string& key, const std::string& current);
  static void Write(const std::string& key, const std::string& value);
};

// A field of one primitive value. A missing key reads as the current value; text
// that does not parse as the field's number also keeps it (with a warning).
template <typename T>
class TWPrefValue : public TWPref {
 public:
  TWPrefValue(std::string prefKey, T defaultValue)
      : TWPref(std::move(prefKey)), data(defaultValue) {}

  // Loads now; normally reached through the first Value().
  virtual T SetUpPref() {
    firstGet = false;
    data = TWPrefEncoding<T>::Read(key, data);
    return data;
  }
  virtual T Value() { return firstGet ? SetUpPref() : data; }
  // Keeps the value and writes it through at once; later reads touch no store.
  virtual void SetValue(const T& value) {
    data = value;
    firstGet = false;
    TWPrefEncoding<T>::Write(key, data);
  }

 protected:
  bool firstGet = true;
  T data;
};

class TWPrefBool : public TWPrefValue<bool> {
 public:
  using TWPrefValue<bool>::TWPrefValue;
  // The same encoding without a field: a missing key gives the default, unwritten.
  static bool GetBool(const std::string& key, bool defaultValue);
  static void SetBool(const std::string& key, bool value);
};

class TWPrefInt : public TWPrefValue<std::int32_t> {
 public:
  using TWPrefValue<std::int32_t>::TWPrefValue;
};

class TWPrefFloat : public TWPrefValue<float> {
 public:
  using TWPrefValue<float>::TWPrefValue;
};

class TWPrefDouble : public TWPrefValue<double> {
 public:
  using TWPrefValue<double>::TWPrefValue;
};

class TWPrefLong : public TWPrefValue<std::int64_t> {
 public:
  using TWPrefValue<std::int64_t>::TWPrefValue;
};

class TWPrefUint : public TWPrefValue<std::uint32_t> {
 public:
  using TWPrefValue<std::uint32_t>::TWPrefValue;
};

class TWPrefString : public TWPrefValue<std::string> {
 public:
  using TWPrefValue<std::string>::TWPrefValue;
};
