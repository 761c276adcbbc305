#pragma once
// The 23 achievement records: progress by type (or, for airborne time, by record
// index), completion when the goal is reached (saved at once), and one-run records
// that return to 0 at each run end unless complete. Nothing is sent to a game service
// in this build.

#include <array>
#include <string>
#include <vector>

#include "shared/progress/AchievementType.h"

class Achievements {
 public:
  static constexpr int kRecordCount = 23;

  Achievements() = default;

  // ---- one record ----
  float Progress() const { return m_Progress; }
  // Ignored once complete; reaching the goal completes and saves at once.
  void SetProgress(float value);
  const std::string& Name() const { return m_Name; }
  const std::string& PlayId() const { return m_PlayId; }
  const std::string& GameCenterId() const { return m_GameCenterId; }
  int Goal() const { return m_Goal; }
  bool OneRun() const { return m_OneRun; }
  AchievementType Type() const { return m_Type; }
  bool IsComplete() const { return isComplete; }
  bool IsDirty() const { return m_IsDirty; }
  bool Incremental() const { return m_Incremental; }
  int Steps() const { return m_Steps; }
  void Save();
  void Load();

  // ---- the records ----
  static std::array<Achievements, kRecordCount> AchievementsArray;
  static std::vector<Achievements*> AchievementList;

  static void AddProgressToAchievements(AchievementType type, float amount);
  // Only records whose goal equals the amount exactly.
  static void AddExactProgressToAchievements(AchievementType type, float amount);
  static void AddProgressToSpecificAchievements(int index, float amount);
  static void ResetOneRunAchievements();
  static void SaveAll();
  static void LoadAll();
  static bool SentToPlay();
  static void SetSentToPlay(bool value);
  // Game-service sync; nothing to send to in this build.
  static void AddProgressForGooglePlayAndGameCenter() {}
  static void MakeSureCompleteOnServer() {}

  static void Reset();

 private:
  friend struct AchievementTable;

  std::string m_Name;
  // The record's saved keys, made once so a save builds no text.
  std::string m_ProgressKey;
  std::string m_CompletedKey;
  std::string m_PlayId;
  std::string m_GameCenterId;
  int m_Goal = 0;
  bool m_OneRun = false;
  float m_Progress = 0.0f;
  AchievementType m_Type = AchievementType::ScorePoints;
  bool m_IsDirty = false;
  bool isComplete = false;
  bool m_Incremental = false;
  int m_Steps = 0;
};
