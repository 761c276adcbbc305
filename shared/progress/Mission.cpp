/*
 * Runs the mission and rank system: a fixed table of missions, three slots that hold indices into
 * it, and a table of ranks climbed with stars. Game events enter through AddProgressToMissions,
 * which advances the missions in the slots, and SetProgress marks one complete at its goal. Stars
 * and coins are not paid at that moment but when CheckComplete settles the slot, which also draws
 * a replacement and saves. LoadAll should run before the slots are updated, because settling
 * relies on the loaded levels and rank. Changes reach PlayerData through dirty flags, so a save
 * writes only what was touched.
 */
#include "shared/progress/Mission.h"

#include <algorithm>

#include "foundation/logging/EditorDebug.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Random.h"
#include "platform/core/StaticState.h"
#include "shared/progress/Achievements.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "shared/progress/ProgressSounds.h"
#include "shared/progress/SaturatingMath.h"
#include "shared/seams/menus/IMenuManager.h"

std::array<Mission, Mission::kMissionCount> Mission::OneStarMissions;
// Points into OneStarMissions, which is a fixed array, so the pointers stay valid when the table
// is rebuilt in place.
std::vector<Mission*> Mission::m_MissionList;
std::array<Mission::Rank, Mission::kRankCount> Mission::Ranks;
int Mission::CurrentMissionA = 0;
int Mission::CurrentMissionB = 0;
int Mission::CurrentMissionC = 0;
int Mission::CurrentRank = 0;
int Mission::StarsInRank = 0;
int Mission::CurrentMultiplier = 0;
bool Mission::M_IsRankDirty = false;
bool Mission::CompletedAMission = false;
int Mission::MissionsCompleted = 0;
Mission::CellMarksSource Mission::ReadCellMarks = nullptr;
std::vector<int> Mission::MissionSetsCompletedThisRun;

namespace {
// Highest valid zero-based index; CurrentRank indexes Ranks directly and must not go past it.
constexpr int kLastRank = Mission::kRankCount - 1;
// Highest valid value of timesCompleted, which serves as the index into a mission's goals.
constexpr int kLastLevel = Mission::kLevels - 1;
}  // namespace

// Builds both tables from constant data. Slots are saved as row positions while progress is saved
// under the mission's name, so reordering the rows would make saved slots point at different
// missions.
struct MissionTable {
  struct Row {
    const char* name;
    MissionType type;
    bool oneRun;
    std::array<int, Mission::kLevels> goals;
  };

  static void BuildMissions() {
    using T = MissionType;
    static constexpr std::array<Row, Mission::kMissionCount> kRows{{
        {"Mission 1", T::SecondsInClouds, true, {5, 10, 15, 30}},
        {"Mission 6", T::CollectCoins, true, {250, 500, 800, 1000}},
        {"Mission 27", T::Jumps, true, {25, 50, 75, 100}},
        {"Mission 2", T::SecondsInClouds, false, {60, 120, 180, 360}},
        {"Mission 3", T::GrindForSeconds, false, {30, 60, 90, 120}},
        {"Mission 4", T::GrindForSeconds, true, {10, 15, 20, 30}},
        {"Mission 5", T::CollectCoins, false, {2500, 5000, 8000, 10000}},
        {"Mission 7", T::UseHelmet, false, {5, 10, 15, 20}},
        {"Mission 8", T::UseHelmet, true, {2, 4, 6, 8}},
        {"Mission 11", T::PickupWithMagnet, true, {100, 200, 300, 400}},
        {"Mission 12", T::PickupWithMagnet, false, {1000, 2000, 3000, 5000}},
        {"Mission 14", T::GainPoints, true, {5000, 10000, 40000, 120000}},
        {"Mission 15", T::GainPoints, false, {25000, 50000, 200000, 500000}},
        {"Mission 16", T::GainPointsWithMultiplier, false, {5000, 10000, 50000, 100000}},
        {"Mission 17", T::GainPointsWithMultiplier, true, {1000, 2000, 10000, 15000}},
        {"Mission 18", T::GoThroughTunnel, true, {2, 4, 6, 8}},
        {"Mission 19", T::GoThroughTunnel, false, {5, 10, 20, 25}},
        {"Mission 21", T::PurchaseAndUseSuperBoost, false, {1, 5, 10, 15}},
        {"Mission 22", T::PurchaseAndUseDeathRocket, false, {1, 5, 10, 15}},
        {"Mission 23", T::PurchaseAnItem, false, {1, 10, 15, 20}},
        {"Mission 24", T::CrossBrokenBridge, false, {2, 5, 10, 15}},
        {"Mission 25", T::CrossBrokenBridge, true, {1, 2, 3, 4}},
        {"Mission 26", T::Jumps, false, {50, 100, 200, 300}},
        {"Mission 28", T::Slide, false, {50, 100, 200, 300}},
        {"Mission 29", T::Slide, true, {25, 50, 75, 100}},
        {"Mission 30", T::HitMegaRamp, false, {1, 3, 5, 10}},
        {"Mission 31", T::PlayGame, false, {5, 10, 15, 20}},
        {"Mission 35", T::Revive, false, {1, 5, 7, 10}},
        {"Mission 37", T::DoubleJump, true, {10, 20, 30, 40}},
        {"Mission 38", T::DoubleJump, false, {25, 50, 100, 200}},
        {"Mission 39", T::PickUpPowerup, false, {10, 25, 50, 100}},
        {"Mission 40", T::PickUpPowerup, true, {5, 10, 20, 30}},
        {"Mission 41", T::CollectCoinsWithGlider, true, {35, 50, 70, 100}},
        {"Mission 42", T::CollectCoinsWithGlider, false, {200, 500, 1000, 2500}},
        {"Mission 43", T::Spring, true, {5, 10, 15, 20}},
        {"Mission 44", T::Spring, false, {20, 40, 60, 80}},
        {"Mission 45", T::ChangeLanes, true, {20, 50, 75, 200}},
        {"Mission 46", T::ChangeLanes, false, {100, 250, 500, 1000}},
    }};
    // The point goals are stored times the score multiplier of the moment the table is
    // built, which is always the base multiplier of 1: the listed values.
    Mission::m_MissionList.clear();
    for (std::size_t i = 0; i < kRows.size(); ++i) {
      // Starts from a fresh object, so rebuilding the table also discards the progress held in the
      // old entry.
      Mission mission;
      mission.m_Name = kRows[i].name;
      mission.m_MissionType = kRows[i].type;
      mission.m_OneRun = kRows[i].oneRun;
      mission.m_Loopable = true;
      mission.m_Cost = 500;
      for (std::size_t level = 0; level < Mission::kLevels; ++level) {
        // Each pair is stars first, goal second. For "Mission 1", level index 2 stores {3, 15}:
        // reaching 15 pays 3 stars.
        mission.goalsAndStars[level] = {static_cast<int>(level) + 1, kRows[i].goals[level]};
      }
      Mission::OneStarMissions[i] = mission;
      Mission::m_MissionList.push_back(&Mission::OneStarMissions[i]);
    }
  }

  static void BuildRanks() {
    struct Band {
      // The bands must be listed in rising order, and the last one must reach kRankCount, or the
      // search below would run off the end of the array.
      int lastRank;  // 1-based, inclusive
      int stars;
      int coins;
      Mission::RankRewards reward;
    };
    using R = Mission::RankRewards;
    static constexpr std::array<Band, 22> kBands{{
        {2, 3, 200, R::Multiplier},    {4, 4, 200, R::Multiplier},    {5, 4, 400, R::Multiplier},
        {8, 5, 400, R::Multiplier},    {9, 6, 400, R::Multiplier},    {11, 6, 600, R::Multiplier},
        {14, 7, 600, R::Multiplier},   {17, 8, 800, R::Multiplier},   {19, 9, 800, R::Multiplier},
        {20, 9, 1000, R::Multiplier},  {23, 10, 1000, R::Multiplier}, {24, 11, 1000, R::Multiplier},
        {26, 11, 1200, R::Multiplier}, {29, 12, 1200, R::Multiplier}, {32, 13, 1400, R::Multiplier},
        {34, 14, 1400, R::Multiplier}, {35, 15, 1500, R::Multiplier}, {95, 15, 1500, R::MysteryBox},
        {96, 20, 1500, R::MysteryBox}, {97, 25, 1500, R::MysteryBox}, {98, 30, 1500, R::MysteryBox},
        {99, 30, 9999, R::MysteryBox},
    }};
    std::size_t band = 0;
    for (int i = 0; i < Mission::kRankCount; ++i) {
      // Ranks are visited in order, so the band index only moves forward. At i = 2 the rank is 3,
      // which is past the first band's end of 2, so the second band applies and the rank needs 4
      // stars.
      while (i + 1 > kBands[band].lastRank) {
        ++band;
      }
      Mission::Rank& rank = Mission::Ranks[static_cast<std::size_t>(i)];
      rank.Name = "RANK " + std::to_string(i + 1);
      rank.StarsInLevel = kBands[band].stars;
      rank.CoinReward = kBands[band].coins;
      rank.Reward = kBands[band].reward;
    }
  }
};

namespace {
// Has to stay below the static tables above, which must be constructed before Reset fills them.
const bool kRegistered = [] {
  Mission::Reset();
  return engine::StaticState::Register(&Mission::Reset);
}();

bool InTable(int index) {
  return index >= 0 && index < Mission::kMissionCount;
}
}  // namespace

// The tables are rebuilt along with the counters. ReadCellMarks is left alone, so an installed
// reader survives a reset.
void Mission::Reset() {
  MissionTable::BuildMissions();
  MissionTable::BuildRanks();
  CurrentMissionA = CurrentMissionB = CurrentMissionC = 0;
  CurrentRank = 0;
  StarsInRank = 0;
  CurrentMultiplier = 0;
  M_IsRankDirty = false;
  CompletedAMission = false;
  MissionsCompleted = 0;
  MissionSetsCompletedThisRun.clear();
}

Mission::Mission() = default;

// Returns null for an index outside the table, so callers test the result.
Mission* Mission::MissionAt(int index) {
  return InTable(index) ? &OneStarMissions[static_cast<std::size_t>(index)] : nullptr;
}

// ---- one mission ----

int Mission::Goal() const {
  // timesCompleted is the current level and must lie between 0 and kLastLevel; Load and
  // CheckComplete keep it there.
  int goal = goalsAndStars[static_cast<std::size_t>(timesCompleted)][1];
  if (m_MissionType == MissionType::GainPoints ||
      m_MissionType == MissionType::GainPointsWithMultiplier) {
    // Point goals grow with the lasting multiplier. A goal of 5000 with an inner multiplier of 1
    // and a mission multiplier of 3 becomes 5000 * 4 = 20000. The goal is worked out on each call,
    // so a rank-up can raise it while the mission is in progress.
    goal = Saturating::Multiply(goal, GameData::ScoreMultipluerNoDouble());
  }
  return goal;
}

int Mission::Stars() const {
  return goalsAndStars[static_cast<std::size_t>(timesCompleted)][0];
}

void Mission::SetProgress(float value) {
  const auto goal = static_cast<float>(Goal());
  // Once the goal is reached, further progress is ignored, so completion is announced once. Zero
  // is let through because that is how a mission is restarted; it does not clear isComplete.
  if (value != 0.0f && m_Progress >= goal) {
    return;
  }
  m_IsDirty = true;
  m_Progress = value;
  if (value < goal) {
    return;
  }
  const char* how = "Completed";
  // The skip mark only changes the word sent to analytics and is used up by this one completion.
  if (Skip) {
    how = "Skipped";
    Skip = false;
  }
  engine::AnalyticsService::LogEvent("Mission", how, m_Name + "-" + std::to_string(Stars()));
  // Caps the progress at the goal: 240 coins plus 20 against a goal of 250 is kept as 250.
  m_Progress = goal;
  isComplete = true;
  // Without a menu manager the mission still completes, just without the notification.
  if (IMenuManager::Manager != nullptr) {
    IMenuManager::Manager->SendNotification("Mission Complete",
                                            GenerateDescriptionFromMission(*this));
  }
  ProgressSounds::PlayUIUnlock.Raise();
  CompletedAMission = true;
}

void Mission::Save() {
  if (!m_IsDirty) {
    return;
  }
  m_IsDirty = false;
  // Stored as an int, so a fraction of a second or point is not kept across sessions.
  PlayerData::SetIntSecure("M" + m_Name, Saturating::ToInt(m_Progress));
  PlayerData::SetIntSecure("TimesCompletedM" + m_Name, timesCompleted);
  PlayerData::SetBoolSecure("CompletedM" + m_Name, isComplete);
}

// Assigns the fields directly instead of calling SetProgress, which would mark the mission dirty
// and could announce an old completion again.
void Mission::Load() {
  m_Progress = static_cast<float>(PlayerData::GetIntSecure("M" + m_Name, 0));
  timesCompleted = PlayerData::GetIntSecure("TimesCompletedM" + m_Name, 0);
  // An out-of-range level would index past the goals in Goal and Stars, so it is replaced before
  // anything uses it.
  if (timesCompleted < 0 || timesCompleted > kLastLevel) {
    TWUtils::EditorDebug::LogWarning("Mission:/ " + m_Name + " has no level " +
                                     std::to_string(timesCompleted) + "; starting it again at 0");
    timesCompleted = 0;
  }
  isComplete = PlayerData::GetBoolSecure("CompletedM" + m_Name, false);
}

// ---- the mission system ----

void Mission::AddProgressToMissions(MissionType type, float amount) {
  // The list copies the three slot values before the loop starts. Two slots may hold missions of
  // the same type, such as a one-run and a lifetime version, and then both advance by the full
  // amount.
  for (const int slot : {CurrentMissionA, CurrentMissionB, CurrentMissionC}) {
    Mission* mission = MissionAt(slot);
    if (mission != nullptr && mission->m_MissionType == type) {
      mission->SetProgress(mission->Progress() + amount);
    }
  }
}

int Mission::ReadSlot(const std::string& key) {
  const int slot = PlayerData::GetIntSecure(key);
  if (!InTable(slot)) {
    // Only an edited store holds such a slot; left alone it would stay empty for good.
    TWUtils::EditorDebug::LogWarning("Mission:/ " + key + " holds " + std::to_string(slot) +
                                     ", which is no mission; using the first mission");
    // Writes the replacement back at once, so the next read finds a valid slot.
    PlayerData::SetIntSecure(key, 0);
    return 0;
  }
  return slot;
}

// All three slots are read before any is settled, because DrawReplacement leaves out the missions
// in the other slots and needs their current values.
void Mission::UpdateCurrentMissionSet() {
  CurrentMissionA = ReadSlot("CurrentMissionA");
  CurrentMissionB = ReadSlot("CurrentMissionB");
  CurrentMissionC = ReadSlot("CurrentMissionC");
  // Keeps the slots apart when they all read 0: 0, 0, 0 becomes 0, 1, 2. With 0, 5, 0 only the
  // third changes, to 2.
  if (CurrentMissionA == 0 && CurrentMissionB == 0) {
    CurrentMissionB = 1;
    PlayerData::SetIntSecure("CurrentMissionB", CurrentMissionB);
  }
  if (CurrentMissionA == 0 && CurrentMissionC == 0) {
    CurrentMissionC = 2;
    PlayerData::SetIntSecure("CurrentMissionC", CurrentMissionC);
  }
  CheckComplete(CurrentMissionA, "CurrentMissionA");
  CheckComplete(CurrentMissionB, "CurrentMissionB");
  CheckComplete(CurrentMissionC, "CurrentMissionC");
  // Set after the settling has saved, so the next SaveRank writes the rank values even if no star
  // was earned.
  M_IsRankDirty = true;
}

// Refreshes and settles a single slot: 0 is the first, 1 the second, and any other number the
// third.
void Mission::UpdateIndividualMission(int pos) {
  if (pos == 0) {
    CurrentMissionA = ReadSlot("CurrentMissionA");
    CheckComplete(CurrentMissionA, "CurrentMissionA");
  } else if (pos == 1) {
    CurrentMissionB = ReadSlot("CurrentMissionB");
    if (CurrentMissionB == 0) {
      CurrentMissionB = 1;
    }
    CheckComplete(CurrentMissionB, "CurrentMissionB");
  } else {
    CurrentMissionC = ReadSlot("CurrentMissionC");
    if (CurrentMissionC == 0) {
      CurrentMissionC = 2;
    }
    CheckComplete(CurrentMissionC, "CurrentMissionC");
  }
}

void Mission::PayStars(int stars) {
  // Stars are paid one at a time because a rank can end partway. At rank index 0 with 2 stars, a
  // payment of 2 first completes the rank (3 needed, 200 coins, multiplier +1), and the second
  // star then counts as the first of rank index 1. A payment of 0 does nothing.
  for (int i = 0; i < stars; ++i) {
    StarsInRank += 1;
    M_IsRankDirty = true;
    const Rank& rank = Ranks[static_cast<std::size_t>(CurrentRank)];
    if (StarsInRank < rank.StarsInLevel) {
      continue;
    }
    if (rank.Reward == RankRewards::Multiplier) {
      CurrentMultiplier += 1;
    }
    // The balance is raised in memory and then copied to PlayerData. The saved balance must
    // already be loaded, which CheckComplete makes sure of.
    GameData::SetCoinsToSpend(Saturating::Add(GameData::CoinsToSpend(), rank.CoinReward));
    PlayerData::SetCoins(GameData::CoinsToSpend());
    // At the last rank the index stays put, but the stars still return to 0, so filling it again
    // pays its reward again.
    if (CurrentRank + 1 < kRankCount) {
      CurrentRank += 1;
      Achievements::AddProgressToAchievements(AchievementType::RankUp, 1.0f);
    }
    StarsInRank = 0;
    AddProgressToMissions(MissionType::GainRank, 1.0f);
  }
}

int Mission::DrawReplacement(int slot) {
  // The tier is the highest star value drawn by preference: 1 for rank indices 0 to 4, 2 for 5 to
  // 9, and 3 from 10 on.
  const int tier = CurrentRank < 5 ? 1 : (CurrentRank < 10 ? 2 : 3);
  std::vector<int> preferred;
  std::vector<int> fallback;
  for (int i = 0; i < kMissionCount; ++i) {
    const Mission& candidate = OneStarMissions[static_cast<std::size_t>(i)];
    // The mission being replaced is still in its slot here, so it cannot be drawn again as its own
    // successor.
    if (candidate.isComplete || i == CurrentMissionA || i == CurrentMissionB ||
        i == CurrentMissionC) {
      continue;
    }
    // Missions worth more stars than the tier, or already at their last level, wait in the
    // fallback list. At rank index 7 a mission on level index 2 is worth 3 stars, above tier 2, so
    // it is drawn only when no preferred mission is left. The kLevels test keeps a single-level
    // table from holding back every mission.
    const bool heldBack =
        candidate.Stars() > tier || (candidate.timesCompleted == kLastLevel && kLevels > 1);
    if (!heldBack) {
      preferred.push_back(i);
    } else if (candidate.m_Loopable) {
      fallback.push_back(i);
    }
  }
  const std::vector<int>& pool = preferred.empty() ? fallback : preferred;
  if (pool.empty()) {
    TWUtils::EditorDebug::LogWarning(
        "Mission:/ no mission left to draw; the slot keeps its mission");
    // Returning the same slot tells CheckComplete that nothing was drawn.
    return slot;
  }
  // The upper bound is inclusive, hence the minus one; the pool is known not to be empty here.
  const int pick = engine::Random::RangeInclusive(0, static_cast<int>(pool.size()) - 1);
  return pool[static_cast<std::size_t>(pick)];
}

// Settles a slot. The slot is a reference to one of the static fields, so assigning to it changes
// the active mission, and the key is the name it is saved under. An unfinished mission only has
// pending changes written.
void Mission::CheckComplete(int& slot, const std::string& key) {
  Mission* finished = MissionAt(slot);
  if (finished != nullptr && finished->isComplete) {
    // A rank-up pays into the balance; without the saved balance in memory the reward
    // would overwrite it.
    GameData::EnsureSavedDataLoaded();
    finished->SetProgress(0.0f);
    // Paid before timesCompleted goes up, so the stars are those of the level just finished.
    PayStars(finished->Stars());

    // Written, not flushed: the flush comes once everything the settle changes is
    // written, or a crash in between would pay the coins again at the next start.
    PlayerData::SetShowingNewMissionTag(true, false);
    const int next = DrawReplacement(slot);
    if (next != slot) {
      slot = next;
      // Clears whatever progress the drawn mission had from an earlier stay in a slot.
      OneStarMissions[static_cast<std::size_t>(next)].SetProgress(0.0f);
    }
    PlayerData::SetIntSecure(key, slot);

    if (finished->timesCompleted < kLastLevel) {
      finished->isComplete = false;
      // SetProgress also marks the mission dirty, which is what makes the following SaveAll write
      // the raised level and the cleared completion mark.
      finished->SetProgress(0.0f);
      finished->timesCompleted += 1;
      Achievements::AddProgressToAchievements(AchievementType::CompleteMission, 1.0f);
    } else if (finished->m_Loopable) {
      finished->isComplete = false;
      finished->SetProgress(0.0f);
      Achievements::AddProgressToAchievements(AchievementType::CompleteMission, 1.0f);
    }
    PlayerData::SetIntSecure(key, slot);
    SaveAll();
    Achievements::SaveAll();
    PlayerData::SaveAll();
    return;
  }
  SaveAll();
  Achievements::SaveAll();
}

void Mission::UpdateCurrentTile() {
  // Locking keeps the cell alive while its marks are in use. Nothing happens if the cell is gone
  // or no reader is installed.
  if (const std::shared_ptr<stCell> cell = GameData::PlayerCurrentCell.lock();
      cell != nullptr && ReadCellMarks != nullptr) {
    const CellMarks marks = ReadCellMarks(*cell);
    // The mark is passed on by reference so that setting it changes the cell itself; the reader
    // must supply a valid pointer.
    UpdateCurrentTile(marks.type, *marks.checkedForMission);
  }
}

void Mission::UpdateCurrentTile(enCellType cellType, bool& checkedForMission) {
  // The mark makes a cell count once, however often this runs while the player is on it. It is set
  // only for cells that give progress.
  if (checkedForMission) {
    return;
  }
  switch (cellType) {
    case enCellType::Tunnel_Start:
    case enCellType::Underpass_Start:
      AddProgressToMissions(MissionType::GoThroughTunnel, 1.0f);
      checkedForMission = true;
      break;
    case enCellType::Broken_Bridge:
    case enCellType::Broken_Bridge_Left:
    case enCellType::Broken_Bridge_Right:
      AddProgressToMissions(MissionType::CrossBrokenBridge, 1.0f);
      checkedForMission = true;
      break;
    default:
      break;
  }
}

void Mission::ResetOneRunMissions() {
  for (Mission* mission : m_MissionList) {
    // A one-run mission short of its goal starts over, so 249 of 250 coins goes back to 0. One
    // that has reached its goal keeps its progress until it is settled.
    if (mission->m_OneRun && mission->m_Progress < static_cast<float>(mission->Goal())) {
      mission->m_Progress = 0.0f;
    }
  }
}

void Mission::SaveAll() {
  for (Mission* mission : m_MissionList) {
    mission->Save();
  }
  SaveRank();
}

void Mission::SaveRank() {
  if (!M_IsRankDirty) {
    return;
  }
  M_IsRankDirty = false;
  PlayerData::SetIntSecure("CurrentRank", CurrentRank);
  // The multiplier is derived from the rank: each of the first 35 ranks adds one and later ones
  // give a different reward. Rank index 12 stores 12, and 40 stores 35.
  PlayerData::SetIntSecure("CurrentMultiplier", std::min(CurrentRank, 35));
  PlayerData::SetIntSecure("StarsInRank", StarsInRank);
}

void Mission::LoadAll() {
  for (Mission* mission : m_MissionList) {
    mission->Load();
  }
  LoadRank();
  Achievements::LoadAll();
}

namespace {
// A stored rank value outside the range the rank table allows (only an edited store
// holds one) reads as the default, with a warning.
int Validated(const char* key, int value, int lowest, int highest) {
  if (value >= lowest && value <= highest) {
    return value;
  }
  TWUtils::EditorDebug::LogWarning("Mission:/ " + std::string(key) + " holds " +
                                   std::to_string(value) + ", outside " + std::to_string(lowest) +
                                   " to " + std::to_string(highest) + "; using 0");
  return 0;
}
}  // namespace

void Mission::LoadRank() {
  // The multiplier grows by one for each rank that rewards it and no further.
  const int multiplierRanks =
      static_cast<int>(std::count_if(Ranks.begin(), Ranks.end(), [](const Rank& rank) {
        return rank.Reward == RankRewards::Multiplier;
      }));
  CurrentMultiplier = Validated(
      "CurrentMultiplier", PlayerData::GetIntSecure("CurrentMultiplier", 0), 0, multiplierRanks);
  CurrentRank = Validated("CurrentRank", PlayerData::GetIntSecure("CurrentRank", 0), 0, kLastRank);
  // Read after CurrentRank because the limit depends on it. A full count would already have moved
  // the player up, so a rank that needs 3 stars accepts 0 to 2, and a stored 3 reads as 0.
  StarsInRank = Validated("StarsInRank", PlayerData::GetIntSecure("StarsInRank", 0), 0,
                          Ranks[static_cast<std::size_t>(CurrentRank)].StarsInLevel - 1);
}
