// The JSON preference fields over any stored text: a field reads its value or (with one
// warning) its default, never throws to its caller, and a value it holds writes a text
// that a fresh field reads back to the same value.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/extensions/JsonTypes.h"
#include "foundation/prefs/TWPrefJson.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/DateTime.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

// The shape of a class value the game stores: numbers, a text, a list and a nested map.
struct Record {
  int level = 0;
  std::int64_t ticks = 0;
  std::string name;
  std::vector<int> marks;
  std::map<std::string, bool> flags;
  bool operator==(const Record&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, level, ticks, name, marks, flags)

constexpr const char* kKey = "field";

template <typename T>
void StructField(const T& fallback) {
  TWPrefSClean<T> field(kKey, fallback);
  const T value = field.Value();
  field.SaveData();
  TWPrefSDirty<T> again(kKey, fallback);
  if (!(again.Value() == value)) {
    fuzz::Broken("a struct field's value did not read back");
  }
}

template <typename T>
void ClassField() {
  TWPrefCClean<T> field(kKey, nullptr);
  const std::shared_ptr<T> value = field.Value();
  field.SaveData();
  TWPrefCDirty<T> again(kKey, nullptr);
  if (!value != !again.Value() || (value && !(*value == *again.Value()))) {
    fuzz::Broken("a class field's value did not read back");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Console::SetEcho(false);
  fuzz::InputReader in(data, size);
  const std::uint8_t kind = in.Byte();
  engine::PlayerPrefs::DeleteAll();
  engine::PlayerPrefs::SetString(kKey, std::string(in.Rest()));
  switch (kind % 7) {
    case 0:
      StructField<engine::DateTime>(engine::DateTime::MinValue());
      break;
    case 1:
      StructField<engine::TimeSpan>(engine::TimeSpan(0));
      break;
    case 2:
      StructField<int>(-1);
      break;
    case 3:
      StructField<std::vector<int>>({1, 2});
      break;
    case 4:
      StructField<std::map<std::string, std::int64_t>>({});
      break;
    case 5:
      StructField<Record>({});
      break;
    default:
      ClassField<Record>();
      break;
  }
  return 0;
}
