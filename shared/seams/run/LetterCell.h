#pragma once
// What the daily word needs of a track cell to lay its letter on it: the cell's
// direction, and a place in the cell's pick-up list for the letter, which the cell
// then releases with its other pick-ups. The track cell implements it; the daily
// word, below the run, sees only this.

#include "foundation/pooling/PoolingManager.h"
#include "shared/enums/CellEnums.h"

class LetterCell {
 public:
  virtual enCellDir LetterCellDirection() const = 0;
  // The pooled letter joins the cell's pick-ups as a DailyTaskLetter.
  virtual void AddLetterPickUp(PoolingManager::Handle letter) = 0;

 protected:
  LetterCell() = default;
  virtual ~LetterCell() = default;
};

// The daily word's part in the track, installed by the daily word when it is
// built in; until then there is never a word, and laying or removing a letter
// does nothing.
struct DailyLetter {
  static bool (*WordAvailable)();
  static void (*SpawnLetter)(LetterCell& cell, float x, float y, float z);
  static void (*KillLetter)();
};
