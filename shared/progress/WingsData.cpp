/*
 * Fills a fixed catalogue of five sets and answers look-ups by id or name from it. Reset builds
 * the entries, points Wings1 to Wings5 at them and lists the same addresses in BikeDataList, which
 * the look-ups search. Which set is equipped is not kept here but read from PlayerData.
 */
#include "shared/progress/WingsData.h"

#include <array>

#include "platform/core/StaticState.h"
#include "shared/progress/PlayerData.h"

std::vector<WingsData*> WingsData::BikeDataList;
WingsData* WingsData::Wings1 = nullptr;
WingsData* WingsData::Wings2 = nullptr;
WingsData* WingsData::Wings3 = nullptr;
WingsData* WingsData::Wings4 = nullptr;
WingsData* WingsData::Wings5 = nullptr;

namespace {

std::array<WingsData, 5>& Entries() {
  static std::array<WingsData, 5> entries;
  return entries;
}

// Fills the catalogue during static initialisation as well as registering the reset. It must stay
// below BikeDataList, which has to be constructed before Reset pushes into it.
const bool kRegistered = [] {
  WingsData::Reset();
  return engine::StaticState::Register(&WingsData::Reset);
}();

WingsData Make(int id, const char* name, int price, int pos, const char* description) {
  WingsData entry;
  entry.Name = name;
  entry.TemplateName = name;
  entry.Description = description;
  entry.CharacterId = id;
  entry.PosOnBar = pos;
  entry.Price = price;
  entry.UnlockKey = name;
  return entry;
}

}  // namespace

void WingsData::Reset() {
  auto& e = Entries();
  // Entries are overwritten in place, so pointers handed out earlier still point at the same sets
  // after a reset.
  e[0] = Make(0, "Jet", 10000, 1, "Its a Leon bike!");
  e[1] = Make(1, "Rush", 35000, 2, "Its a sams bike!");
  e[2] = Make(2, "Thrust", 70000, 3, "Its a boys bike!");
  e[3] = Make(3, "Flux", 125000, 4, "Its a Josh bike!");
  e[4] = Make(4, "Falcon", 0, 0, "Its a girls bike!");
  Wings1 = &e[0];
  Wings2 = &e[1];
  Wings3 = &e[2];
  Wings4 = &e[3];
  Wings5 = &e[4];
  // Emptied first, or a second reset would list each set twice.
  BikeDataList.clear();
  for (auto& entry : e) {
    BikeDataList.push_back(&entry);
  }
}

bool WingsData::IsEquipped() const {
  return PlayerData::BikeSelected() == CharacterId;
}

void WingsData::SetAsSelected() const {
  if (IsUnlocked()) {
    PlayerData::SetBikeSelected(CharacterId);
    PlayerData::SaveAll();
  }
}

void WingsData::UnlockAndSelect() const {
  // Unlocking comes first because SetAsSelected ignores a locked set.
  Unlock();
  SetAsSelected();
}

WingsData* WingsData::GetDataForID(int id) {
  return FindById(BikeDataList, id);
}

WingsData* WingsData::GetDataForType(int id) {
  return RequireId(BikeDataList, id);
}

WingsData* WingsData::GetDataForName(const std::string& name) {
  return FindByName(BikeDataList, name);
}

int WingsData::GetPriceForType(int id) {
  const WingsData* entry = GetDataForID(id);
  return entry != nullptr ? entry->Price : -1;
}

bool WingsData::GetIsSpecialCostume(int id) {
  const WingsData* entry = GetDataForID(id);
  return entry != nullptr && entry->IsSpecial;
}

std::vector<WingsData*> WingsData::GetOrderedCharacters() {
  return {Wings1, Wings2, Wings3, Wings4, Wings5};
}
