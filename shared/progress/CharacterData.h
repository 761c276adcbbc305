#pragma once
// The catalogue of the eight cars. Each entry knows whether it is unlocked or equipped
// and can unlock and select itself; a car can also be unlocked by watching a number of
// rewarded videos, counted per car.

#include <array>
#include <string>
#include <vector>

#include "shared/progress/CatalogueEntry.h"

class CharacterData : public CatalogueEntry {
 public:
  // [0] the price in coins (negative: in gems); [1] read by nothing.
  std::array<int, 2> Price{0, -25};
  int VideosToUnlock = 0;

  bool IsEquipped() const;
  // Only an unlocked car can be selected; selecting flushes the store.
  void SetAsSelected() const;
  void UnlockAndSelect() const;

  // Rewarded videos watched toward the unlock; read once, then cached.
  int VideosWatched();
  void SetVideosWatched(int value) { videosWatched = value; }

  static std::vector<CharacterData*> CharacterDataList;
  static CharacterData* Belair;
  static CharacterData* Buggy;
  static CharacterData* Buggy2;
  static CharacterData* Corvette;
  static CharacterData* Countach;
  static CharacterData* Countach2;
  static CharacterData* FordGT;
  static CharacterData* FordGT2;

  // None when no car has the id.
  static CharacterData* GetDataForID(int id);
  // Throws std::out_of_range when no car has the id.
  static CharacterData* GetDataForType(int id);
  static CharacterData* GetDataForName(const std::string& name);
  static int GetPriceForType(int id);
  static bool GetIsSpecialCostume(int id);
  static std::vector<CharacterData*> GetOrderedCharacters();
  // One more watched video for that car; an unknown id changes nothing.
  static void VideoWatched(int id);

  static void Reset();

 private:
  int videosWatched = -1;
};
