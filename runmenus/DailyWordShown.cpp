/*
 * Supplies the daily word's values through replaceable function pointers, which by default ask the
 * current DailyTaskManager at each call, so a change of manager needs no update here.
 */
#include "runmenus/DailyWordShown.h"

#include "platform/core/StaticState.h"
#include "run/daily/DailyTaskManager.h"

namespace {

// The scene's daily word, when it has one.
std::string ReadWord() {
  const DailyTaskManager* daily = DailyTaskManager::Manager;
  return daily != nullptr ? daily->GetCurrentWord() : std::string();
}

std::string ReadProgress() {
  const DailyTaskManager* daily = DailyTaskManager::Manager;
  return daily != nullptr ? daily->GetCurrentProgress() : std::string();
}

int ReadDaysCompleted() {
  const DailyTaskManager* daily = DailyTaskManager::Manager;
  return daily != nullptr ? daily->GetDaysCompleted() : 0;
}

bool ReadAvailable() {
  return DailyTaskManager::WordAvailable();
}

// Registers Reset, which puts back all four default readers, so a replacement for one of them does
// not outlast a reset.
const bool kRegistered = engine::StaticState::Register(&DailyWordShown::Reset);

}  // namespace

std::string (*DailyWordShown::Word)() = &ReadWord;
std::string (*DailyWordShown::Progress)() = &ReadProgress;
int (*DailyWordShown::DaysCompleted)() = &ReadDaysCompleted;
bool (*DailyWordShown::Available)() = &ReadAvailable;

void DailyWordShown::Reset() {
  Word = &ReadWord;
  Progress = &ReadProgress;
  DaysCompleted = &ReadDaysCompleted;
  Available = &ReadAvailable;
}
