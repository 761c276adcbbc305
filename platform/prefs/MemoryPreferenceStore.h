#pragma once
// Preferences held in memory only: what tests run against.

#include <map>
#include <string>
#include <variant>

#include "platform/prefs/PreferenceStore.h"

namespace engine {

class MemoryPreferenceStore : public PreferenceStore {
 public:
  using Value = std::variant<int, float, std::string>;

  void SetInt(const std::string& key, int value) override { values_[key] = value; }
  int GetInt(const std::string& key, int defaultValue) const override;
  void SetFloat(const std::string& key, float value) override { values_[key] = value; }
  float GetFloat(const std::string& key, float defaultValue) const override;
  void SetString(const std::string& key, const std::string& value) override {
    values_[key] = value;
  }
  std::string GetString(const std::string& key, const std::string& defaultValue) const override;
  bool HasKey(const std::string& key) const override { return values_.contains(key); }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  void DeleteAll() override { values_.clear(); }
  bool Save() override {
    ++saves_;
    return true;
  }

  // For tests: how often Save ran, and the raw contents.
  int SaveCount() const { return saves_; }
  const std::map<std::string, Value>& Values() const { return values_; }

 private:
  std::map<std::string, Value> values_;
  int saves_ = 0;
};

}  // namespace engine
