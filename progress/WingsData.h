#pragma once
// The catalogue of the five wing sets (the code calls them bikes; the same set serves
// as the glider). Each entry knows whether it is unlocked or equipped and can unlock
// and select itself.

#include <array>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/math/Vector3.h"

class WingsData {
 public:
  enum class SaveType { Unsecure = 0, BasicScramble = 1 };

  std::string Name;
  std::string TemplateName;
  std::string Description;
  int CharacterId = 0;
  int PosOnBar = 0;
  // Coins; a negative value is a price in gems.
  int Price = 0;
  std::string UnlockKey;
  SaveType m_SaveType = SaveType::BasicScramble;
  bool IsFree = false;
  bool IsSpecial = false;
  bool IsPermaLocked = false;
  bool IsMobileExclusive = false;
  bool IsMonthlyCollectable = false;
  bool UseWingRotationOverride = false;
  bool UsingV2AnimationNames = false;
  std::string ResourcePath;
  std::string ResourcePathIdle;
  // Set up by whoever shows the entry; the catalogue itself leaves them as they are.
  engine::DateTime CollectableCutoffDate;
  engine::Vector3 BasePositionOffset;
  engine::Handle<engine::GameObject> SceneObject;

  bool IsUnlocked() const;
  bool IsEquipped() const;
  void Unlock() const;
  // Only an unlocked set can be selected; selecting flushes the store.
  void SetAsSelected() const;
  void UnlockAndSelect() const;
  // Show or hide the entry's scene object; nothing when none is set or it has gone.
  void ActivateObject() const;
  void DeactivateObject() const;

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
