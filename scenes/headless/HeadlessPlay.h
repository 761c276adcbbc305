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
  long long frames = 0;  // frames of run
  double seconds = 0.0;
  int distance = 0;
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

RunSummary PlayHeadless(const PlayScript& script, const PlayOverrides& overrides,
                        bool recordHashes);

// "key: value" lines, one per field.
std::string SummaryText(const RunSummary& summary);
// One JSON object on one line.
std::string SummaryJson(const RunSummary& summary);

}  // namespace headless
