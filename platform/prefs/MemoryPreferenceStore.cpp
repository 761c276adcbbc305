#include "platform/prefs/MemoryPreferenceStore.h"

namespace engine {

namespace {
template <typename T>
T Read(const std::map<std::string, MemoryPreferenceStore::Value>& values, const std::string& key,
       const T& defaultValue) {
  auto it = values.find(key);
  if (it == values.end())
    return defaultValue;
  if (const T* v = std::get_if<T>(&it->second))
    return *v;
  return defaultValue;
}
}  // namespace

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

}  // namespace engine
