#pragma once
// Headless play: boots the game, starts a run, plays a script into it at a fixed frame
// rate, seed and wall clock until the run ends or the time limit, and sums the run up.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "scenes/headless/PlayScript.h"

namespace headless {

// What the command line sets (its settings, events left empty); each wins over the
// script's own line.
using PlayOverrides = PlayScript;

struct RunSummary {
  bool started = false;  // false when the game never reached a run
  int framesPerSecond = 60;
  std::uint64_t seed = 1;
  long long frames = 0;  // frames of run, up to the crash when there was one
  double seconds = 0.0;  // game seconds of those frames
  int distance = 0;      // metres driven (at a crash, as the run itself counts them)
  int score = 0;
  int coins = 0;
  int powerupsCollected = 0;
  int eventsPlayed = 0;
  // "crash" when the run ended, "time limit" when it was still going.
  std::string endedBy;
  // What the car hit, as the run records it; empty without a crash.
  std::string crashCause;
  // The state hash after each run frame, when asked for.
  std::vector<std::uint64_t> hashes;
};

// The frames that `seconds` of game time take at `framesPerSecond`: rounded up, but exact
// where the product is a whole number of frames.
long long FramesIn(double seconds, int framesPerSecond);

RunSummary PlayHeadless(const PlayScript& script, const PlayOverrides& overrides,
                        bool recordHashes);

// "key: value" lines, one per field.
std::string SummaryText(const RunSummary& summary);
// One JSON object on one line.
std::string SummaryJson(const RunSummary& summary);

}  // namespace headless
