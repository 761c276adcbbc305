/*
 * Gives the three hooks do-nothing defaults, so callers need no null check before they are
 * installed.
 */
#include "shared/seams/run/LetterCell.h"

bool (*DailyLetter::WordAvailable)() = [] { return false; };
void (*DailyLetter::SpawnLetter)(LetterCell&, float, float, float) = [](LetterCell&, float, float,
                                                                        float) {};
void (*DailyLetter::KillLetter)() = [] {};
