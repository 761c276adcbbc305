#pragma once
// What an entry of the car and the wing-set catalogues has in common: its names, its
// place on the bar, its unlock key and flags, and the scene object that shows it. An
// entry is unlocked when it is free or when 1 is kept under its unlock key, in the
// tamper-evident store or the plain one as its save type says.

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/math/Vector3.h"

class CatalogueEntry {
 public:
  enum class SaveType { Unsecure = 0, BasicScramble = 1 };

  std::string Name;
  std::string TemplateName;
  std::string Description;
  int CharacterId = 0;
  int PosOnBar = 0;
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
  void Unlock() const;
  // Show or hide the entry's scene object; nothing when none is set or it has gone.
  void ActivateObject() const;
  void DeactivateObject() const;

 protected:
  // A catalogue's look-ups over its list of entries.
  template <typename Entry>
  static Entry* FindById(const std::vector<Entry*>& entries, int id) {
    for (Entry* entry : entries) {
      if (entry->CharacterId == id) {
        return entry;
      }
    }
    return nullptr;
  }

  template <typename Entry>
  static Entry* RequireId(const std::vector<Entry*>& entries, int id) {
    if (Entry* entry = FindById(entries, id)) {
      return entry;
    }
    throw std::out_of_range("KDCharacterData.GetDataForType Exception: " + std::to_string(id));
  }

  template <typename Entry>
  static Entry* FindByName(const std::vector<Entry*>& entries, const std::string& name) {
    for (Entry* entry : entries) {
      if (entry->Name == name) {
        return entry;
      }
    }
    return nullptr;
  }
};
