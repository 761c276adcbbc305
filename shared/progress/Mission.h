#pragma once
// Missions, stars and ranks. Three missions are active at a time (slots A, B and C, each
// an index into the 38-mission table); every countable event comes in through
// AddProgressToMissions. A completed mission pays its stars into the current rank when
// its slot is next settled; a full rank pays coins, raises the score multiplier for the
// first 35 ranks and moves on (99 ranks). The settled slot then draws a new mission
// suited to the rank, and the finished mission moves to its next level.

#include <array>
#include <string>
#include <vector>

#include "shared/enums/CellEnums.h"
#include "shared/progress/MissionType.h"

class stCell;

class Mission {
 public:
  static constexpr int kMissionCount = 38;
  static constexpr int kRankCount = 99;
  static constexpr int kLevels = 4;

  enum class RankRewards { Multiplier = 0, MysteryBox = 1 };

  class Rank {
   public:
    std::string Name = "INVALID NAME";
    int StarsInLevel = 1;
    int CoinReward = 200;
    RankRewards Reward = RankRewards::Multiplier;
  };

  Mission();

  // ---- one mission ----
  float Progress() const { return m_Progress; }
  // Ignores a rise once the goal is reached (until the slot is settled); 0 is always
  // accepted. Reaching the goal completes the mission.
  void SetProgress(float value);
  int Goal() const;
  int Stars() const;
  const std::string& Name() const { return m_Name; }
  const std::string& Description() const { return m_Description; }
  MissionType Type() const { return m_MissionType; }
  bool OneRun() const { return m_OneRun; }
  bool Loopable() const { return m_Loopable; }
  int Cost() const { return m_Cost; }
  bool IsComplete() const { return isComplete; }
  void SetIsComplete(bool value) { isComplete = value; }
  int TimesCompleted() const { return timesCompleted; }
  void SetTimesCompleted(int value) { timesCompleted = value; }
  bool IsDirty() const { return m_IsDirty; }

  void Save();
  void Load();

  // The next completion is a paid skip.
  bool Skip = false;

  // ---- the mission system ----
  static std::array<Mission, kMissionCount> OneStarMissions;
  // Save, load and the one-run reset go through the missions in this order.
  static std::vector<Mission*> m_MissionList;
  static std::array<Rank, kRankCount> Ranks;
  static int CurrentMissionA;
  static int CurrentMissionB;
  static int CurrentMissionC;
  static int CurrentRank;
  static int StarsInRank;
  static int CurrentMultiplier;
  static bool M_IsRankDirty;
  static bool CompletedAMission;
  static int MissionsCompleted;
  static std::vector<int> MissionSetsCompletedThisRun;

  static void AddProgressToMissions(MissionType type, float amount);
  // Loads the three slots and settles every completed slot mission.
  static void UpdateCurrentMissionSet();
  static void UpdateIndividualMission(int pos);
  static void CheckComplete(int& slot, const std::string& key);
  // The tunnel and broken-bridge counts of the cell under the player: counts a cell once,
  // marking it through checkedForMission. The player step calls it each frame with the
  // current cell's type and flag.
  // Counts the player's current cell (GameData::PlayerCurrentCell) once: tunnels
  // and broken bridges; no cell, or one already counted, does nothing.
  static void UpdateCurrentTile();
  static void UpdateCurrentTile(enCellType cellType, bool& checkedForMission);
  // How UpdateCurrentTile() reads the cell under the player (its type and its counted
  // mark) without the cell class, which lives above the missions: the track cell installs
  // it. Until then no cell is counted.
  struct CellMarks {
    enCellType type;
    bool* checkedForMission;
  };
  using CellMarksSource = CellMarks (*)(stCell& cell);
  static CellMarksSource ReadCellMarks;
  static void ResetOneRunMissions();
  static void SaveAll();
  static void LoadAll();
  static void SaveRank();
  static void LoadRank();
  static std::string GenerateDescriptionFromMission(const Mission& mission);

  // The mission in a slot, or none when the slot holds no table index.
  static Mission* MissionAt(int index);

  static void Reset();

 private:
  friend struct MissionTable;

  std::string m_Name = "INVALID NAME";
  MissionType m_MissionType = MissionType::CollectCoins;
  bool m_OneRun = false;
  bool m_Loopable = false;
  // Per level: [0] stars paid, [1] goal.
  std::array<std::array<int, 2>, kLevels> goalsAndStars{};
  int timesCompleted = 0;
  float m_Progress = 0.0f;
  bool isComplete = false;
  bool m_IsDirty = false;
  int m_Cost = 500;
  std::string m_Description = "INVALID DESC";
  int m_Loop_Stars = 4;

  static void PayStars(int stars);
  static int DrawReplacement(int slot);
  static int ReadSlot(const std::string& key);
};
