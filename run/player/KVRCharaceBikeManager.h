#pragma once
// The registry of the car (character) and wing-set (bike, also the glider) templates
// by id: each one's resource path, loaded on demand and dropped so that only the
// models in use stay in memory. Bike i and glider i are one record.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "run/TemplateAssetData.h"

class KVRCharacterAssetData : public TemplateAssetData {
 public:
  explicit KVRCharacterAssetData(std::string path)
      : TemplateAssetData("KVRCharacterAssetData", std::move(path)) {}
};

// The thirteen resource paths.
struct KVRBikeCharacterPrefabPaths {
  static constexpr const char* BELAIR = "Characters/Cars/BelAir";
  static constexpr const char* BUGGY = "Characters/Cars/Buggy";
  static constexpr const char* BUGGY_2 = "Characters/Cars/Buggy2";
  static constexpr const char* CORVETTE = "Characters/Cars/Corvette";
  static constexpr const char* COUNTACH = "Characters/Cars/Countach";
  static constexpr const char* COUNTACH_2 = "Characters/Cars/Countach2";
  static constexpr const char* FORDGT = "Characters/Cars/FordGT";
  static constexpr const char* FORDGT2 = "Characters/Cars/FordGT2";
  static constexpr const char* WINGS1 = "Wings/Wing 1";
  static constexpr const char* WINGS2 = "Wings/Wing 2";
  static constexpr const char* WINGS3 = "Wings/Wing 3";
  static constexpr const char* WINGS4 = "Wings/Wing 4";
  static constexpr const char* WINGS5 = "Wings/Wing 5";

  static constexpr const char* kCharacters[] = {BELAIR,   BUGGY,      BUGGY_2, CORVETTE,
                                                COUNTACH, COUNTACH_2, FORDGT,  FORDGT2};
  static constexpr const char* kBikes[] = {WINGS1, WINGS2, WINGS3, WINGS4, WINGS5};
};

class KVRCharaceBikeManager : public engine::Component {
 public:
  using Entry = std::shared_ptr<KVRCharacterAssetData>;
  // Per id, its entries (one costume each in this game).
  using List = std::vector<std::vector<Entry>>;

  List m_CharacterAssetData;
  List m_BikeAssetData;
  List m_GliderAssetData;  // the same entries as the bikes

  // The registry that initialised last; null when it is gone.
  static KVRCharaceBikeManager* Instance() { return s_Instance.Get(); }

  // Sets Instance; builds the lists when they do not exist yet.
  void Initialize();

  // The first entry of the id; none for an id outside the list (a stored selection
  // can hold anything, -1 included).
  KVRCharacterAssetData* GetCharacter(int id) const;
  int GetCharacterCostumeCount(int id) const;
  KVRCharacterAssetData* GetBike(int id) const;
  KVRCharacterAssetData* GetGlider(int id) const;

  void ClearCharacters();
  void ClearBikes();
  void ClearGliders();
  void DestroyAll();

  static void ResetStatics();

 protected:
  void Awake() override { Initialize(); }
  void OnDestroy() override;

 private:
  static engine::Handle<KVRCharaceBikeManager> s_Instance;
};
