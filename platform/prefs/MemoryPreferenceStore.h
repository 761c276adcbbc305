#pragma once
// Preferences held in memory: what tests run against, and what the file-backed store
// keeps its values in.
//
// The keys and their map's nodes come from a pool the store keeps: a key deleted or
// cleared leaves its memory for the next one, and the pool takes room from the heap in
// chunks that double as the store grows, so a key written for the first time in the
// middle of a run (a first jetpack, a first pick-up of a kind) takes none unless it is
// the one that fills that room.

#include <map>
#include <memory_resource>
#include <string>
#include <string_view>
#include <variant>

#include "platform/prefs/PreferenceStore.h"

namespace engine {

// Orders keys as text, so that a caller's std::string finds a pooled key without a copy.
struct PreferenceKeyOrder {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept { return a < b; }
};

class MemoryPreferenceStore : public PreferenceStore {
 public:
  using Value = std::variant<int, float, std::string>;
  using Map = std::pmr::map<std::pmr::string, Value, PreferenceKeyOrder>;

  // A copy or a move takes the other's values into this store's own pool.
  MemoryPreferenceStore() = default;
  MemoryPreferenceStore(const MemoryPreferenceStore& other);
  MemoryPreferenceStore(MemoryPreferenceStore&& other);
  MemoryPreferenceStore& operator=(const MemoryPreferenceStore& other);
  MemoryPreferenceStore& operator=(MemoryPreferenceStore&& other);

  void SetInt(const std::string& key, int value) override;
  int GetInt(const std::string& key, int defaultValue) const override;
  void SetFloat(const std::string& key, float value) override;
  float GetFloat(const std::string& key, float defaultValue) const override;
  void SetString(const std::string& key, const std::string& value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue) const override;
  bool HasKey(const std::string& key) const override { return values_.contains(key); }
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override { values_.clear(); }
  bool Save() override {
    ++saves_;
    return true;
  }

  // Stores a value of whichever type it holds.
  void Set(std::string_view key, const Value& value);

  // For tests: how often Save ran, and the raw contents.
  int SaveCount() const { return saves_; }
  const Map& Values() const { return values_; }

 private:
  template <typename V>
  void Put(std::string_view key, V&& value);

  std::pmr::unsynchronized_pool_resource pool_;
  Map values_{&pool_};
  int saves_ = 0;
};

}  // namespace engine
