#pragma once
// An input action held back until the car can take it: a jump swiped while falling waits
// for the landing, but not for ever.

#include "shared/enums/QueueableActionType.h"

class QueueableAction {
 public:
  using QueueableActionType = ::QueueableActionType;

  // How long a queued action may wait, in seconds of platform time.
  static constexpr float kLifetime = 0.4f;

  QueueableActionType Type = QueueableActionType::JUMP;
  float TimeOfArrival = 0.0f;  // platform time when it was queued
};
