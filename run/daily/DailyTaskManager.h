#pragma once
// The daily word: one word a day, collected letter by letter from pick-ups on the
// track; the last letter pays the day's prize. Five completed days in a row make a
// streak with rising prizes; a missed day, or a finished streak, starts a new one.
// One component in the game scene keeps the word, the streak and the one letter on
// the track, notices a change of day, and lays the letter when the track asks
// (through DailyLetter, which it installs while it lives).
//
// Saved under "CurrentWord", "CurrentDay", "NumLetters" and "StartingDate" (the
// streak's start as invariant general text, "MM/dd/yyyy HH:mm:ss").

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/pooling/PoolingManager.h"
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/InstanceClaim.h"
#include "platform/graphics/Texture.h"
#include "shared/seams/run/LetterCell.h"

namespace engine {
class ObjectTemplate;
}

class DailyTaskManager : public engine::Component {
 public:
  static constexpr std::size_t kWordCount = 99;
  static const std::array<std::string_view, kWordCount> Words;

  // The scene's daily word; null when there is none.
  static DailyTaskManager* Manager;
  // Letters of today's word may appear on the track.
  static bool SpawningLetters;
  // The one letter pick-up on the track, or none.
  static PoolingManager::Handle LetterObject;

  // Scene value: the letter pick-up.
  const engine::ObjectTemplate* letterTemplate = nullptr;

  int CurrentDay = 0;         // days of the streak completed, 0..5
  int DaysSinceStarting = 0;  // whole calendar days from the streak's start to today
  engine::DateTime DateOfStartingTaskStreak;
  engine::DateTime DateOfMostRecentTaskComplete;
  engine::DateTime TimeOfLastCheck;

  static bool WordAvailable() { return SpawningLetters; }
  const std::string& GetCurrentWord() const { return m_CurrentWord; }
  // The letters collected so far.
  std::string GetCurrentProgress() const;
  int GetNumLettersCollected() const { return m_WordLetterIndex; }
  // The index of the prize to show (the day, at most 4).
  int GetDaysCompleted() const;
  int GetDaysCompleted2() const { return CurrentDay; }
  int GetCurrentDayIntoStreak() const { return DaysSinceStarting; }
  // Whether a letter was collected since the last ask; asking clears it.
  bool LettersCollectedSinceLastCheck();

  // Lays the letter at the place on the cell, unless there is no word or one lies out.
  void SpawnLetter(LetterCell& cell, float x, float y, float z);
  // The player collected the letter.
  void AwardLetter();
  // The letter back to its pool.
  static void KillLetter();
  void Save() const;
  // A new word when there is none, or at a change of day.
  void CheckForWordReset();
  void ResetWord();
  void CheckForStreakReset();

  // Whether the word is one this game hands out.
  static bool IsKnownWord(std::string_view word);

  static void ResetStatics();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RestartStreak();
  static void Install();
  static void Uninstall();

  std::string m_CurrentWord;
  int m_WordLetterIndex = 0;
  bool m_WordDirty = true;
  std::shared_ptr<engine::Texture> m_CurrentTexture;
  engine::InstanceClaim<DailyTaskManager> claim_{Manager, this};
};
