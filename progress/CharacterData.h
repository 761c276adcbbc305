#pragma once
// The catalogue of the eight cars. Each entry knows whether it is unlocked or equipped
// and can unlock and select itself; a car can also be unlocked by watching a number of
// rewarded videos, counted per car.

#include <array>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/math/Vector3.h"

class CharacterData {
 public:
  enum class SaveType { Unsecure = 0, BasicScramble = 1 };

  std::string Name;
  std::string TemplateName;
  std::string Description;
  int CharacterId = 0;
  int PosOnBar = 0;
  // [0] the price in coins (negative: in gems); [1] read by nothing.
  std::array<int, 2> Price{0, -25};
  std::string UnlockKey;
  SaveType m_SaveType = SaveType::BasicScramble;
  bool IsFree = false;
  bool IsSpecial = false;
  int VideosToUnlock = 0;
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
  // Only an unlocked car can be selected; selecting flushes the store.
  void SetAsSelected() const;
  void UnlockAndSelect() const;
  // Show or hide the entry's scene object; nothing when none is set or it has gone.
  void ActivateObject() const;
  void DeactivateObject() const;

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
