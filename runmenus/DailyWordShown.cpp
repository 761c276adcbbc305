#include "runmenus/DailyWordShown.h"

#include "platform/core/StaticState.h"
#include "run/seams/LetterCell.h"

namespace {

std::string NoWord() {
  return {};
}

int NoDays() {
  return 0;
}

bool TrackHasWord() {
  return DailyLetter::WordAvailable != nullptr && DailyLetter::WordAvailable();
}

const bool kRegistered = engine::StaticState::Register(&DailyWordShown::Reset);

}  // namespace

std::string (*DailyWordShown::Word)() = &NoWord;
std::string (*DailyWordShown::Progress)() = &NoWord;
int (*DailyWordShown::DaysCompleted)() = &NoDays;
bool (*DailyWordShown::Available)() = &TrackHasWord;

void DailyWordShown::Reset() {
  Word = &NoWord;
  Progress = &NoWord;
  DaysCompleted = &NoDays;
  Available = &TrackHasWord;
}
