/*
 * Fills the car catalogue and handles selecting cars, looking them up and counting watched videos.
 * Reset writes eight entries into fixed storage, then points the named pointers and the list at
 * them. Look-ups walk that list, while unlock, selection and video counts live in the player's
 * store. An entry caches only its video count.
 */
#include "shared/progress/CharacterData.h"

#include "foundation/logging/EditorDebug.h"
#include "platform/core/StaticState.h"
#include "shared/progress/PlayerData.h"

std::vector<CharacterData*> CharacterData::CharacterDataList;
CharacterData* CharacterData::Belair = nullptr;
CharacterData* CharacterData::Buggy = nullptr;
CharacterData* CharacterData::Buggy2 = nullptr;
CharacterData* CharacterData::Corvette = nullptr;
CharacterData* CharacterData::Countach = nullptr;
CharacterData* CharacterData::Countach2 = nullptr;
CharacterData* CharacterData::FordGT = nullptr;
CharacterData* CharacterData::FordGT2 = nullptr;

namespace {

// Built on first use, so the storage exists when Reset runs during static initialization. Its
// elements never move, which keeps pointers to them valid across resets.
std::array<CharacterData, 8>& Entries() {
  static std::array<CharacterData, 8> entries;
  return entries;
}

const bool kRegistered = [] {
  CharacterData::Reset();
  return engine::StaticState::Register(&CharacterData::Reset);
}();

// IsFree stays false, so a price of 0 does not unlock a car by itself; a 1 under its key does. Key
// and name both take part in saved keys, so changing their text or letter case loses stored
// progress.
CharacterData Make(int id, const char* name, int price, int pos, int videos, const char* key,
                   const char* description) {
  CharacterData entry;
  entry.Name = name;
  entry.TemplateName = name;
  entry.Description = description;
  entry.CharacterId = id;
  entry.PosOnBar = pos;
  entry.Price = {price, -25};
  entry.UnlockKey = key;
  entry.VideosToUnlock = videos;
  return entry;
}

}  // namespace

void CharacterData::Reset() {
  constexpr const char* kBoy = "Its a boy on a bike!";
  auto& e = Entries();
  // The first argument is the id and equals the index here; the fourth is the place on the bar,
  // which differs: Blanca has id 5 but place 1. Assigning a new entry also sets its cached video
  // count back to -1, so the next read goes to the store.
  e[0] = Make(0, "Firestorm", 0, 0, 0, "firestorm", "Its a firestorm on a bike!");
  e[1] = Make(1, "Drifter", 100000, 5, 30, "Drifter", kBoy);
  e[2] = Make(2, "Scrambler", 15000, 2, 0, "scrambler", kBoy);
  e[3] = Make(3, "Fury", 350000, 7, 60, "Fury", kBoy);
  e[4] = Make(4, "Velocity", 30000, 3, 10, "velocity", kBoy);
  e[5] = Make(5, "Blanca", 5000, 1, 5, "blanca", kBoy);
  e[6] = Make(6, "Roadster", 75000, 4, 0, "Roadster", kBoy);
  e[7] = Make(7, "Demon", 175000, 6, 0, "Demon", kBoy);
  Belair = &e[0];
  Buggy = &e[1];
  Buggy2 = &e[2];
  Corvette = &e[3];
  Countach = &e[4];
  Countach2 = &e[5];
  FordGT = &e[6];
  FordGT2 = &e[7];
  CharacterDataList.clear();
  for (auto& entry : e) {
    CharacterDataList.push_back(&entry);
  }
}

bool CharacterData::IsEquipped() const {
  return PlayerData::CharacterSelected() == CharacterId;
}

void CharacterData::SetAsSelected() const {
  // A locked car is ignored silently, and the earlier selection stays.
  if (IsUnlocked()) {
    PlayerData::SetCharacterSelected(CharacterId);
    PlayerData::SaveAll();
  }
}

void CharacterData::UnlockAndSelect() const {
  // Unlock comes first because SetAsSelected checks the stored mark.
  Unlock();
  SetAsSelected();
}

int CharacterData::VideosWatched() {
  // -1 means not read yet. The key is the car's name plus "Videos", as in "VelocityVideos".
  if (videosWatched == -1) {
    // Read through the catalogue's own entry for this id, as the count is kept per car.
    const CharacterData* owner = GetDataForID(CharacterId);
    const std::string& name = owner != nullptr ? owner->Name : Name;
    videosWatched = PlayerData::GetIntSecure(name + "Videos", 0);
  }
  return videosWatched;
}

CharacterData* CharacterData::GetDataForID(int id) {
  return FindById(CharacterDataList, id);
}

CharacterData* CharacterData::GetDataForType(int id) {
  return RequireId(CharacterDataList, id);
}

CharacterData* CharacterData::GetDataForName(const std::string& name) {
  return FindByName(CharacterDataList, name);
}

int CharacterData::GetPriceForType(int id) {
  const CharacterData* entry = GetDataForID(id);
  // An unknown id gives -1, while 0 is a real price, that of Firestorm.
  return entry != nullptr ? entry->Price[0] : -1;
}

bool CharacterData::GetIsSpecialCostume(int id) {
  const CharacterData* entry = GetDataForID(id);
  return entry != nullptr && entry->IsSpecial;
}

std::vector<CharacterData*> CharacterData::GetOrderedCharacters() {
  // A fixed sequence, not sorted by PosOnBar: Fury, at place 7, comes first.
  return {Corvette, Countach, Countach2, FordGT, FordGT2, Buggy, Buggy2, Belair};
}

void CharacterData::VideoWatched(int id) {
  CharacterData* entry = GetDataForID(id);
  if (entry == nullptr) {
    TWUtils::EditorDebug::LogWarning("CharacterData:/ VideoWatched for unknown car " +
                                     std::to_string(id));
    return;
  }
  // Goes through VideosWatched so that an unread count is loaded first. With 4 stored and -1
  // cached this writes 5; adding to the raw field would write 0.
  entry->videosWatched = entry->VideosWatched() + 1;
  PlayerData::SetIntSecure(entry->Name + "Videos", entry->videosWatched);
}
