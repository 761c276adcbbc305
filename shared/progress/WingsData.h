#pragma once
// The catalogue of the five wing sets (the code calls them bikes; the same set serves
// as the glider). Each entry knows whether it is unlocked or equipped and can unlock
// and select itself.

#include <string>
#include <vector>

#include "shared/progress/CatalogueEntry.h"

class WingsData : public CatalogueEntry {
 public:
  // Coins; a negative value is a price in gems.
  int Price = 0;

  bool IsEquipped() const;
  // Only an unlocked set can be selected; selecting flushes the store.
  void SetAsSelected() const;
  void UnlockAndSelect() const;

  static std::vector<WingsData*> BikeDataList;
  static WingsData* Wings1;
  static WingsData* Wings2;
  static WingsData* Wings3;
  static WingsData* Wings4;
  static WingsData* Wings5;

  // None when no set has the id.
  static WingsData* GetDataForID(int id);
  // Throws std::out_of_range when no set has the id.
  static WingsData* GetDataForType(int id);
  static WingsData* GetDataForName(const std::string& name);
  static int GetPriceForType(int id);
  static bool GetIsSpecialCostume(int id);
  static std::vector<WingsData*> GetOrderedCharacters();

  static void Reset();
};
