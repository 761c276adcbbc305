#pragma once
// What the in-run menus show of the daily word: today's word, the letters collected so
// far, the days of the week's task completed, and whether a word is on offer today. The
// daily word installs these when it is built in; until then there is no word.

#include <string>

struct DailyWordShown {
  static std::string (*Word)();
  static std::string (*Progress)();
  static int (*DaysCompleted)();
  static bool (*Available)();
  static void Reset();
};
