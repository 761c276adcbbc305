#pragma once
// Plays a script's events into the platform's input device, frame by frame, as a
// player's finger and phone would: a swipe is a finger put down in the middle of the
// screen, moved a quarter of the screen in two frames and lifted; a tap is a finger down
// for one frame; a double tap is two taps a tenth of a second apart, the second with a
// tap count of 2; a tilt holds the device's sideways acceleration. Gestures use one
// finger, so one that would start while another is under way waits for it to end.

#include <vector>

#include "platform/core/math/Vector2.h"
#include "scenes/headless/PlayScript.h"

namespace headless {

class ScriptedInput {
 public:
  ScriptedInput(const std::vector<ScriptEvent>& events, int framesPerSecond);

  // Writes to the device what falls on this frame of the run (0 is the frame the run
  // starts in), before the engine samples it.
  void Apply(long long runFrame);
  // Events whose first device step has been written.
  int EventsApplied() const { return applied_; }
  bool Done() const { return next_ >= steps_.size(); }

 private:
  enum class StepKind { Down, Move, Up, Tilt };
  struct Step {
    long long frame;
    StepKind kind;
    engine::Vector2 position;
    int tapCount;
    float tilt;
    bool startsEvent;
  };

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  int applied_ = 0;
};

}  // namespace headless
