/*
 * Typed reads and writes over one ordered map whose keys and nodes live in the store's own pool.
 * The setters and Set all go through Put, which overwrites or inserts after a single search. The
 * getters go through Read, which answers only when the stored type is the one asked for. Copies
 * and moves carry the save count along with the entries.
 */
#include "platform/prefs/MemoryPreferenceStore.h"

#include <tuple>
#include <utility>

namespace engine {

namespace {
// Nothing is converted between types: after SetInt("a", 3), GetFloat("a", 0.5f) returns 0.5, just
// as for a key that was never set.
template <typename T>
T Read(const MemoryPreferenceStore::Map& values, const std::string& key, const T& defaultValue) {
  auto it = values.find(key);
  if (it == values.end())
    return defaultValue;
  if (const T* v = std::get_if<T>(&it->second))
    return *v;
  return defaultValue;
}
}  // namespace

// The pools differ, so the map takes the entries one by one into this store's pool.
MemoryPreferenceStore::MemoryPreferenceStore(const MemoryPreferenceStore& other)
    : values_(other.values_, &pool_), saves_(other.saves_) {}
MemoryPreferenceStore::MemoryPreferenceStore(MemoryPreferenceStore&& other)
    : values_(std::move(other.values_), &pool_), saves_(other.saves_) {}
// A polymorphic allocator does not follow an assignment, so the entries land in this store's pool
// and no node depends on the other store's lifetime.
MemoryPreferenceStore& MemoryPreferenceStore::operator=(const MemoryPreferenceStore& other) {
  values_ = other.values_;
  saves_ = other.saves_;
  return *this;
}
MemoryPreferenceStore& MemoryPreferenceStore::operator=(MemoryPreferenceStore&& other) {
  values_ = std::move(other.values_);
  saves_ = other.saves_;
  return *this;
}

template <typename V>
void MemoryPreferenceStore::Put(std::string_view key, V&& value) {
  // Either the key's own entry or the place where it belongs, so the insert below can use it as
  // its hint.
  auto it = values_.lower_bound(key);
  if (it != values_.end() && it->first == key) {
    // Assigned in place: a text keeps the room of the one it replaces.
    it->second = std::forward<V>(value);
    return;
  }
  // Piecewise, so the key is built from the view directly in the pool, without a temporary string.
  values_.emplace_hint(it, std::piecewise_construct, std::forward_as_tuple(key),
                       std::forward_as_tuple(std::forward<V>(value)));
}

void MemoryPreferenceStore::SetInt(const std::string& key, int value) {
  Put(key, value);
}
void MemoryPreferenceStore::SetFloat(const std::string& key, float value) {
  Put(key, value);
}
void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
  Put(key, value);
}
void MemoryPreferenceStore::Set(std::string_view key, const Value& value) {
  Put(key, value);
}

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  return Read(values_, key, defaultValue);
}
float MemoryPreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
  return Read(values_, key, defaultValue);
}
std::string MemoryPreferenceStore::GetString(const std::string& key,
                                             const std::string& defaultValue) const {
  return Read(values_, key, defaultValue);
}

void MemoryPreferenceStore::DeleteKey(const std::string& key) {
  auto it = values_.find(key);
  if (it != values_.end())
    values_.erase(it);
}

}  // namespace engine
