#pragma once
// What the in-run menus show of the daily word: today's word, the letters collected so
// far, the prize day, and whether a word is on offer today. They read the scene's
// DailyTaskManager (no word without one); tests may point them elsewhere.

#include <string>

struct DailyWordShown {
  static std::string (*Word)();
  static std::string (*Progress)();
  static int (*DaysCompleted)();
  static bool (*Available)();
  static void Reset();
};
