#pragma once
// A seeded run of writes, overwrites under another type, deletions and clears over a few
// hundred keys (short and long ones, a blank one, one with a NUL inside), applied alike to
// a store and to a plain map of what it should then hold.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"

namespace engine::testing {

class KeyChurn {
 public:
  using Value = MemoryPreferenceStore::Value;

  explicit KeyChurn(unsigned seed) : random_(seed) {
    keys_.push_back("");
    keys_.push_back(std::string("nul\0inside", 10));
    for (int i = 0; i < 300; ++i) {
      // Half of them longer than a string holds in place.
      keys_.push_back(i % 2 == 0 ? "k" + std::to_string(i)
                                 : "a rather longer key, number " + std::to_string(i));
    }
  }

  // One change, made to the store and to the model.
  void Step(PreferenceStore& store) {
    const std::string& key = keys_[Pick(keys_.size())];
    const std::size_t what = Pick(1000);
    if (what < 500) {
      const int v = static_cast<int>(Pick(100000)) - 50000;
      store.SetInt(key, v);
      model_[key] = v;
    } else if (what < 650) {
      const float v = static_cast<float>(Pick(1000)) / 8.0f;
      store.SetFloat(key, v);
      model_[key] = v;
    } else if (what < 800) {
      const std::string v =
          Pick(2) == 0 ? std::to_string(Pick(100))
                       : "a text too long to sit inside its string " + std::to_string(Pick(100));
      store.SetString(key, v);
      model_[key] = v;
    } else if (what < 998) {
      store.DeleteKey(key);
      model_.erase(key);
    } else {
      store.DeleteAll();
      model_.clear();
    }
  }

  // The store holds every value of the model under its type, and no other key.
  void ExpectHeldBy(const PreferenceStore& store) const {
    for (const std::string& key : keys_) {
      const auto it = model_.find(key);
      ASSERT_EQ(store.HasKey(key), it != model_.end()) << key;
      if (it == model_.end())
        continue;
      if (const int* i = std::get_if<int>(&it->second))
        ASSERT_EQ(store.GetInt(key, *i + 1), *i) << key;
      else if (const float* f = std::get_if<float>(&it->second))
        ASSERT_EQ(store.GetFloat(key, *f + 1.0f), *f) << key;
      else
        ASSERT_EQ(store.GetString(key, "absent"), std::get<std::string>(it->second)) << key;
    }
  }

  const std::map<std::string, Value>& Model() const { return model_; }

 private:
  std::size_t Pick(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }

  std::mt19937 random_;
  std::vector<std::string> keys_;
  std::map<std::string, Value> model_;
};

}  // namespace engine::testing
