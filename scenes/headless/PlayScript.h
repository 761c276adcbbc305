#pragma once
// A play script: what a player does in one headless run, as timed input events.
//
// One command per line; '#' starts a comment; blank lines are skipped; a UTF-8 byte-order
// mark before the first line is skipped too. Times are
// seconds of game time since the run started (decimals allowed) and must not go back.
//
//   seed 42                       # the random seed (default 1)
//   fps 60                        # frames per second (default 60, 3 to 1000)
//   clock 2026-01-05T12:00:00     # the fixed wall clock the run starts at
//   limit 300                     # stop after this many seconds of run (default 600)
//   1.5 swipe left                # left | right | up | down
//   2.0 tap
//   2.5 doubletap
//   3.0 tilt -0.4                 # sideways tilt in g (-1 to 1), held until the next
//
// The command line's --seed, --fps, --clock and --limit win over the script's lines.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"

namespace headless {

enum class ScriptAction { SwipeLeft, SwipeRight, SwipeUp, SwipeDown, Tap, DoubleTap, Tilt };

struct ScriptEvent {
  double seconds = 0.0;
  ScriptAction action = ScriptAction::Tap;
  float tilt = 0.0f;  // for Tilt
  int line = 0;
};

struct PlayScript {
  static constexpr double kDefaultLimitSeconds = 600.0;
  // Below three frames a second the engine caps each frame at a third of a second, so the
  // game would play less time than the script's seconds say.
  static constexpr int kMinFramesPerSecond = 3;
  static constexpr int kMaxFramesPerSecond = 1000;
  // Eight hours of game time: more than any run, and a bound on the frames stepped.
  static constexpr double kMaxLimitSeconds = 8 * 3600.0;

  std::optional<std::uint64_t> seed;
  std::optional<int> framesPerSecond;
  std::optional<engine::DateTime> clock;
  std::optional<double> limitSeconds;
  std::vector<ScriptEvent> events;
};

// The script, or nothing with every fault found written to `errors` (one line each,
// "line N: ...").
std::optional<PlayScript> ParsePlayScript(std::string_view text, std::vector<std::string>& errors);

// Reads one setting ("seed", "fps", "clock" or "limit") into the script, as a script line
// or the command line gives it; the reason when the value is not one the setting takes.
std::optional<std::string> ReadSetting(std::string_view name, std::string_view value,
                                       PlayScript& into);

std::string_view ScriptActionName(ScriptAction action);

}  // namespace headless
