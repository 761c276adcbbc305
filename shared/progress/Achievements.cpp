/*
 * Builds the achievement records from a fixed table, adds progress to them and keeps them in the
 * player's secure store. Progress calls pick records by type, by exact goal or by index, and then
 * go through SetProgress, which clamps at the goal and saves on completion. Unfinished progress
 * only marks a record dirty, so it reaches the store when Save or SaveAll runs. Reset rebuilds the
 * records with no progress, so LoadAll must follow before stored progress shows again.
 */
#include "shared/progress/Achievements.h"

#include <string>

#include "foundation/logging/EditorDebug.h"
#include "platform/core/StaticState.h"
#include "shared/progress/PlayerData.h"
#include "shared/progress/SaturatingMath.h"

// Both containers are defined above kRegistered because its initializer already fills them; within
// one source file, statics are initialized from top to bottom.
std::array<Achievements, Achievements::kRecordCount> Achievements::AchievementsArray;
// Points into AchievementsArray and owns nothing. The array never moves its elements, so the
// pointers stay good when Reset assigns new records in place.
std::vector<Achievements*> Achievements::AchievementList;

struct AchievementTable {
  struct Row {
    const char* name;
    AchievementType type;
    int goal;
    bool oneRun;
    int steps;  // 0: not incremental
  };

  static void Build() {
    using T = AchievementType;
    // Row order is the index that AddProgressToSpecificAchievements takes: index 5 is the AirTime
    // record. Moving a row redirects callers that pass an index.
    static constexpr std::array<Row, Achievements::kRecordCount> kRows{{
        {"Point Horde", T::ScorePoints, 100000, true, 0},
        {"The Best There Is", T::ScorePoints, 500000, true, 0},
        {"The Best There Was", T::ScorePoints, 1000000, true, 0},
        {"The Best There Ever Will Be", T::ScorePoints, 2500000, true, 0},
        {"Never Gives Up", T::Resurrect, 2, true, 0},
        {"Board That Gravity Forgot", T::AirTime, 30, true, 0},
        {"Make It Rain", T::SpendCoins, 100000, false, 100},
        {"And That's The Bottom Line", T::CollectExactCoins, 316, true, 0},
        {"Best Since Day One", T::CollectExactCoins, 434, true, 0},
        {"Booyaka Booyaka", T::CollectExactCoins, 619, true, 0},
        {"It's Over 9000", T::HaveCoins, 9001, true, 0},
        {"Crash Test Dummy", T::Crash, 100, false, 100},
        {"I Have the Power", T::UseAllPowerups, 1, true, 0},
        {"Feed Me More", T::UseAllConsumables, 1, true, 0},
        {"This Gonna Be Good", T::BuyConsumable, 1, true, 0},
        {"Mission Possible", T::CompleteMission, 10, false, 10},
        {"Mission Improbable", T::CompleteMission, 25, false, 25},
        {"Mission Impossible", T::CompleteMission, 50, false, 50},
        {"And You Can't Teach That", T::CompleteMission, 100, false, 100},
        {"Maxed Out", T::UpgradePowerup, 1, true, 0},
        {"A New Power Is Rising", T::RankUp, 1, true, 0},
        {"Maxing and Relaxing", T::RankUp, 35, false, 35},
        {"Inconceivable", T::RankUp, 98, false, 98},
    }};
    // Emptied first, since Reset can run again and would otherwise list each record twice.
    Achievements::AchievementList.clear();
    for (std::size_t i = 0; i < kRows.size(); ++i) {
      Achievements record;
      record.m_Name = kRows[i].name;
      // The name is part of both saved keys, giving "AchievPoint Horde" and "CompletedAchievePoint
      // Horde" for the first row. Renaming a record therefore cuts it off from progress already
      // stored.
      record.m_ProgressKey = "Achiev" + record.m_Name;
      record.m_CompletedKey = "CompletedAchieve" + record.m_Name;
      // The game-services account identifiers are account configuration; none is set up
      // for this build, so each record carries an empty one.
      record.m_PlayId = "";
      record.m_GameCenterId = record.m_PlayId;
      record.m_Type = kRows[i].type;
      record.m_Goal = kRows[i].goal;
      record.m_OneRun = kRows[i].oneRun;
      record.m_Incremental = kRows[i].steps > 0;
      record.m_Steps = kRows[i].steps;
      Achievements::AchievementsArray[i] = record;
      // Takes the address of the array element, not of the local record, which is gone after this
      // pass of the loop.
      Achievements::AchievementList.push_back(&Achievements::AchievementsArray[i]);
    }
  }
};

namespace {
// Builds the records during static initialization and registers Reset so that they can be rebuilt
// later.
const bool kRegistered = [] {
  Achievements::Reset();
  return engine::StaticState::Register(&Achievements::Reset);
}();
}  // namespace

void Achievements::Reset() {
  AchievementTable::Build();
}

void Achievements::SetProgress(float value) {
  if (isComplete) {
    return;
  }
  // Set before the goal test because Save returns at once on a clean record.
  m_IsDirty = true;
  m_Progress = value;
  // Overshoot is cut to the goal: 110000 on a goal of 100000 is kept as 100000. isComplete is set
  // before Save so that both stored values agree.
  if (value >= static_cast<float>(m_Goal)) {
    m_Progress = static_cast<float>(m_Goal);
    isComplete = true;
    Save();
  }
}

void Achievements::Save() {
  if (!m_IsDirty) {
    return;
  }
  m_IsDirty = false;
  // Progress is stored as an integer, so a fraction of a point does not survive a save and load.
  PlayerData::SetIntSecure(m_ProgressKey, Saturating::ToInt(m_Progress));
  PlayerData::SetBoolSecure(m_CompletedKey, isComplete);
}

void Achievements::Load() {
  m_Progress = static_cast<float>(PlayerData::GetIntSecure(m_ProgressKey, 0));
  isComplete = PlayerData::GetBoolSecure(m_CompletedKey, false);
}

// One event can feed several records. With 50000 points on each ScorePoints record, adding 60000
// completes the 100000 goal and leaves the others at 110000.
void Achievements::AddProgressToAchievements(AchievementType type, float amount) {
  for (Achievements* record : AchievementList) {
    if (record->m_Type == type) {
      record->SetProgress(record->Progress() + amount);
    }
  }
}

void Achievements::AddExactProgressToAchievements(AchievementType type, float amount) {
  for (Achievements* record : AchievementList) {
    // The comparison is exact because the table's goals are whole numbers small enough for a float
    // to hold. A match adds the full goal, so 316 collected coins complete the 316 record in one
    // call and leave the 434 one alone.
    if (record->m_Type == type && static_cast<float>(record->m_Goal) == amount) {
      record->SetProgress(record->Progress() + amount);
    }
  }
}

void Achievements::AddProgressToSpecificAchievements(int index, float amount) {
  // Checked while still signed; a negative index cast to size_t would become a huge one.
  if (index < 0 || index >= kRecordCount) {
    TWUtils::EditorDebug::LogWarning("Achievements:/ no record at index " + std::to_string(index));
    return;
  }
  Achievements& record = AchievementsArray[static_cast<std::size_t>(index)];
  record.SetProgress(record.Progress() + amount);
}

void Achievements::ResetOneRunAchievements() {
  for (Achievements* record : AchievementList) {
    // Completed records sit at their goal and are skipped. A record at 1 of 2 returns to 0 through
    // SetProgress, which marks it dirty, so the next SaveAll overwrites the old count.
    if (record->m_OneRun && record->m_Progress < static_cast<float>(record->m_Goal)) {
      record->SetProgress(0.0f);
    }
  }
}

void Achievements::SaveAll() {
  for (Achievements* record : AchievementList) {
    record->Save();
  }
}

void Achievements::LoadAll() {
  for (Achievements* record : AchievementList) {
    record->Load();
  }
}

bool Achievements::SentToPlay() {
  return PlayerData::GetBoolSecure("SentToPlay", false);
}

void Achievements::SetSentToPlay(bool value) {
  PlayerData::SetBoolSecure("SentToPlay", value);
}
