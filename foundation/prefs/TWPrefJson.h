#pragma once
// Preference fields holding any JSON-serialisable value (nlohmann to_json /
// from_json, compact text). Class values (TWPrefC...) are held by shared pointer,
// so "the same object" means the same pointer; struct values (TWPrefS...) are held
// by value. Clean fields load on the first read, Dirty ones when constructed. A
// stored text that does not decode leaves one warning and the default.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/extensions/JsonTypes.h"
#include "foundation/extensions/TypeName.h"
#include "foundation/logging/EditorDebug.h"
#include "foundation/prefs/TWPref.h"
#include "platform/prefs/PreferenceStore.h"

namespace TWPrefJson {

template <typename T>
void WarnDecodeFailure(const std::string& key, const std::exception& failure) {
  TWUtils::EditorDebug::LogWarning("SetUpPref:\"{0}\" of type {1} caught exception:\n{2}", key,
                                   TWExtensions::TypeName<T>(), failure.what());
}

// Decodes the text stored under key into `out`; false (after the warning) when it
// does not decode.
template <typename T>
bool Decode(const std::string& key, const std::string& text, T& out) {
  try {
    nlohmann::json::parse(text).get_to(out);
    return true;
  } catch (const std::exception& failure) {
    WarnDecodeFailure<T>(key, failure);
    return false;
  }
}

}  // namespace TWPrefJson

template <typename T>
class TWPrefC : public TWPref {
 public:
  explicit TWPrefC(std::string prefKey) : TWPref(std::move(prefKey)) {
    TWUtils::EditorDebug::Log("TWPrefC:" + key + "\n");
  }

  virtual std::shared_ptr<T> Value() { return nullptr; }
  virtual void SetValue(std::shared_ptr<T>) {}

  void SaveData() override {
    TWUtils::EditorDebug::Log("TWPrefC SaveData:" + key);
    const nlohmann::json j = data ? nlohmann::json(*data) : nlohmann::json(nullptr);
    engine::PlayerPrefs::SetString(key, j.dump());
  }

  // Two fields are equal when their values are the very same object (or both none).
  friend bool operator==(TWPrefC& a, TWPrefC& b) { return a.Value() == b.Value(); }
  // Absent fields (null) are equal to each other and unequal to a present one.
  static bool Same(TWPrefC* a, TWPrefC* b) {
    if (!a || !b)
      return a == b;
    return *a == *b;
  }

 protected:
  // Without the key, or on a failure, `data` stays as it was.
  void Load() {
    if (!engine::PlayerPrefs::HasKey(key))
      return;
    try {
      const auto j = nlohmann::json::parse(engine::PlayerPrefs::GetString(key));
      data = j.is_null() ? nullptr : std::make_shared<T>(j.template get<T>());
    } catch (const std::exception& failure) {
      TWPrefJson::WarnDecodeFailure<T>(key, failure);
    }
  }
  void Assign(std::shared_ptr<T> value) {
    if (value == data)
      return;  // the caller changed the held object in place: it calls SaveData
    data = std::move(value);
    SaveData();
  }

  std::shared_ptr<T> data;
};

template <typename T>
class TWPrefCClean : public TWPrefC<T> {
 public:
  TWPrefCClean(std::string prefKey, std::shared_ptr<T> defaultValue)
      : TWPrefC<T>(std::move(prefKey)) {
    this->data = std::move(defaultValue);
  }
  std::shared_ptr<T> Value() override {
    if (firstGet) {
      firstGet = false;
      this->Load();
    }
    return this->data;
  }
  // Does not count as a load: a set before the first read is read back from the
  // store at that read, as a new object.
  void SetValue(std::shared_ptr<T> value) override { this->Assign(std::move(value)); }

 protected:
  bool firstGet = true;
};

template <typename T>
class TWPrefCDirty : public TWPrefC<T> {
 public:
  TWPrefCDirty(std::string prefKey, std::shared_ptr<T> defaultValue)
      : TWPrefC<T>(std::move(prefKey)) {
    this->data = std::move(defaultValue);
    this->Load();
  }
  std::shared_ptr<T> Value() override { return this->data; }
  void SetValue(std::shared_ptr<T> value) override { this->Assign(std::move(value)); }
};

template <typename T>
class TWPrefS : public TWPref {
 public:
  explicit TWPrefS(std::string prefKey) : TWPref(std::move(prefKey)) {}

  virtual T Value() { return T{}; }
  virtual void SetValue(const T&) {}

  // Both families write these words.
  void SaveData() override {
    TWUtils::EditorDebug::Log("TWPrefC SaveData:" + key);
    engine::PlayerPrefs::SetString(key, nlohmann::json(data).dump());
  }

 protected:
  void Load() {
    if (!engine::PlayerPrefs::HasKey(key))
      return;
    T decoded{};
    if (TWPrefJson::Decode(key, engine::PlayerPrefs::GetString(key), decoded))
      data = decoded;
  }

  T data{};
};

template <typename T>
class TWPrefSClean : public TWPrefS<T> {
 public:
  TWPrefSClean(std::string prefKey, T defaultValue) : TWPrefS<T>(std::move(prefKey)) {
    this->data = std::move(defaultValue);
  }
  T Value() override {
    if (firstGet) {
      firstGet = false;
      this->Load();
    }
    return this->data;
  }
  // Always writes; a set before the first read is loaded back at that read.
  void SetValue(const T& value) override {
    this->data = value;
    this->SaveData();
  }

 protected:
  bool firstGet = true;
};

// Loaded when constructed; every set writes.
template <typename T>
class TWPrefSDirty : public TWPrefS<T> {
 public:
  TWPrefSDirty(std::string prefKey, T defaultValue) : TWPrefS<T>(std::move(prefKey)) {
    this->data = std::move(defaultValue);
    this->Load();
  }
  T Value() override { return this->data; }
  void SetValue(const T& value) override {
    this->data = value;
    this->SaveData();
  }
};
