#pragma once
// JSON arrays wrapped the way the game's services exchange them: an object with
// the one member "Items". Element types need nlohmann to_json / from_json.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/extensions/JsonTypes.h"

class JsonHelper {
 public:
  template <typename T>
  struct Wrapper {
    std::vector<T> Items;
  };

  // The "Items" of {"Items": [...]}. Throws nlohmann::json::exception on bad text;
  // a missing "Items" is an empty array.
  template <typename T>
  static std::vector<T> FromJson(std::string_view text) {
    const auto j = nlohmann::json::parse(text);
    if (!j.is_object() || !j.contains("Items") || j["Items"].is_null())
      return {};
    return j["Items"].get<std::vector<T>>();
  }

  template <typename T>
  static std::string ToJson(const std::vector<T>& items, bool pretty = false) {
    nlohmann::json j;
    j["Items"] = items;
    return pretty ? j.dump(4) : j.dump();
  }

  // A bare array, read by wrapping it as {"Items": [...]}.
  template <typename T>
  static std::vector<T> FromJsonBatch(std::string_view text) {
    return FromJson<T>("{\"Items\": " + std::string(text) + "}");
  }

  // "[" + each element's compact JSON joined by "," + "]".
  template <typename T>
  static std::string ToJsonBatch(const std::vector<T>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i > 0)
        out += ",";
      out += nlohmann::json(items[i]).dump();
    }
    return out + "]";
  }
};
