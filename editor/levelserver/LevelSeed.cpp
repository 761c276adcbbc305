// Seeding an empty level server with a level's two files, so a designer starts from the
// shipped level rather than uploading every tile and segment by hand.
#include <nlohmann/json.hpp>

#include "editor/levelserver/LevelServer.h"

namespace levelserver {

namespace {

struct SeedItem {
  bool isTile;
  std::string name;
  std::string text;
};

// The items of one level file's array, each as its own JSON text under its "Name".
bool ReadItems(const std::string& fileText, const char* arrayName, bool isTile,
               std::vector<SeedItem>& items, std::string& error) {
  const auto document = nlohmann::ordered_json::parse(fileText, nullptr, false);
  if (document.is_discarded() || !document.is_object() || !document.contains(arrayName) ||
      !document[arrayName].is_array()) {
    error = std::string("not a level file with a \"") + arrayName + "\" array";
    return false;
  }
  for (const auto& element : document[arrayName]) {
    if (!element.is_object() || !element.contains("Name") || !element["Name"].is_string() ||
        element["Name"].get_ref<const std::string&>().empty()) {
      error = std::string("an element of \"") + arrayName + "\" has no name";
      return false;
    }
    items.push_back({isTile, element["Name"].get<std::string>(), element.dump()});
  }
  return true;
}

}  // namespace

std::optional<int> LevelServer::SeedIfEmpty(const std::string& tilesFile,
                                            const std::string& segmentsFile, std::string& error) {
  std::vector<SeedItem> items;
  if (!ReadItems(tilesFile, "Tiles", true, items, error) ||
      !ReadItems(segmentsFile, "Segments", false, items, error)) {
    return std::nullopt;
  }
  std::lock_guard lock(storeLock_);
  const std::optional<bool> empty = store_.IsEmpty();
  if (!empty) {
    error = "the level store cannot be read";
    return std::nullopt;
  }
  if (!*empty) {
    return 0;
  }
  int added = 0;
  for (const SeedItem& item : items) {
    std::int64_t revision = 0;
    if (item.text.size() > kMaxItemBytes ||
        store_.Add(item.isTile, item.name, item.text, std::nullopt, revision) !=
            LevelStore::Outcome::Success) {
      error = "the item " + item.name + " could not be stored";
      return std::nullopt;
    }
    ++added;
  }
  return added;
}

}  // namespace levelserver
