#pragma once
// The sounds the meta-game asks for. The game's audio controller lives with the run,
// above the saved progress, so the missions raise these events and the audio controller
// plays them: it subscribes when it wakes and unsubscribes when it goes. With nobody
// subscribed, nothing plays. A reset forgets every subscriber.

#include "platform/core/Event.h"

class ProgressSounds {
 public:
  // A mission was just completed: the interface unlock sound.
  static engine::Event<> PlayUIUnlock;

  static void Reset();
};
