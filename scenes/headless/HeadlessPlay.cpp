#include "scenes/headless/HeadlessPlay.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/input/Input.h"
#include "run/csVellDash.h"
#include "run/player/GamePlayer.h"
#include "run/player/RunSpeed.h"
#include "scenes/headless/HeadlessSession.h"
#include "scenes/headless/ScriptedInput.h"
#include "scenes/headless/StateHash.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"

namespace headless {

namespace {

GamePlayer* Player() {
  const csVellDash* run = csVellDash::Instance();
  return run != nullptr ? run->m_GamePlayer.Get() : nullptr;
}

bool Crashed() {
  const GamePlayer* player = Player();
  return player != nullptr && player->currentPlayerState == PlayerState::Dead;
}

// The distance driven, as the game counts it at a crash: the whole sections passed plus
// the part of the one under the car.
int DistanceDriven() {
  return GameData::DistanceThisRun +
         static_cast<int>(GameData::PlayerTimer * static_cast<float>(RunSpeed::kCellDistance));
}

}  // namespace

long long FramesIn(double seconds, int framesPerSecond) {
  const double frames = seconds * framesPerSecond;
  // 8.3 s at 30 fps is 249.00000000000003 in floating point: a limit that is a whole
  // number of frames within rounding plays exactly that many.
  const double nearest = std::round(frames);
  if (std::abs(frames - nearest) <= 1e-9 * std::max(1.0, nearest)) {
    return static_cast<long long>(nearest);
  }
  return static_cast<long long>(std::ceil(frames));
}

RunSummary PlayHeadless(const PlayScript& script, const PlayOverrides& overrides,
                        bool recordHashes) {
  SessionOptions options;
  options.framesPerSecond = overrides.framesPerSecond.value_or(script.framesPerSecond.value_or(60));
  options.seed = overrides.seed.value_or(script.seed.value_or(1));
  options.clock = overrides.clock.value_or(script.clock.value_or(options.clock));
  const double limit = overrides.limitSeconds.value_or(
      script.limitSeconds.value_or(PlayScript::kDefaultLimitSeconds));

  RunSummary summary;
  summary.framesPerSecond = options.framesPerSecond;
  summary.seed = options.seed;
  HeadlessSession session(options);
  engine::Input::Device().Clear();
  // A first run would be the tutorial, which waits for the moves it asks for; a script
  // plays the game a returning player sees.
  PlayerData::SetCompletedTutorial(true);
  if (!session.BootToIdleTrack() || !session.StartRun()) {
    return summary;
  }
  summary.started = true;
  ScriptedInput input(script.events, options.framesPerSecond);
  const long long maxFrames = FramesIn(limit, options.framesPerSecond);
  if (recordHashes) {
    summary.hashes.reserve(static_cast<std::size_t>(std::min(maxFrames, 1LL << 22)));
  }
  // The run goes on through its death sequence to its end screens (so the profile saves
  // what a player's would), but the summary is taken at the frame of the crash: a limit
  // inside the death sequence still reports the crash, and its seconds stop there.
  long long frame = 0;
  long long crashFrame = -1;
  for (; frame < maxFrames && HeadlessSession::RunGoingOn() && !session.GetEngine().HasQuit();
       ++frame) {
    input.Apply(frame);
    session.Step();
    if (crashFrame < 0 && Crashed()) {
      crashFrame = frame + 1;
      summary.distance = GameData::DistanceThisRun;
      summary.score = static_cast<int>(GameData::ScoreThisRun);
    }
    HeadlessSession::TurnDownReviveOffer();
    if (recordHashes) {
      summary.hashes.push_back(RunStateHash());
    }
  }
  const bool crashed = crashFrame >= 0 || !HeadlessSession::RunGoingOn();
  summary.frames = crashFrame >= 0 ? crashFrame : frame;
  summary.seconds = static_cast<double>(summary.frames) / options.framesPerSecond;
  if (crashFrame < 0) {
    summary.distance = crashed ? GameData::DistanceThisRun : DistanceDriven();
    summary.score = static_cast<int>(GameData::ScoreThisRun);
  }
  summary.coins = GameData::CoinsCollectedOnRun;
  summary.powerupsCollected = GameData::PowerupsCollected;
  summary.eventsPlayed = input.EventsApplied();
  summary.endedBy = crashed ? "crash" : "time limit";
  if (crashed) {
    if (const GamePlayer* player = Player()) {
      summary.crashCause = player->lastCrashCause;
    }
  }
  engine::Input::Device().Clear();
  return summary;
}

std::string SummaryText(const RunSummary& s) {
  if (!s.started) {
    return "run: not started (the game never reached a run)\n";
  }
  std::string out;
  const auto line = [&](const char* key, const std::string& value) {
    out += key;
    out += ": ";
    out += value;
    out += '\n';
  };
  line("frames", std::to_string(s.frames));
  line("seconds", std::to_string(s.seconds));
  line("fps", std::to_string(s.framesPerSecond));
  line("seed", std::to_string(s.seed));
  line("distance", std::to_string(s.distance));
  line("score", std::to_string(s.score));
  line("coins", std::to_string(s.coins));
  line("powerups", std::to_string(s.powerupsCollected));
  line("events", std::to_string(s.eventsPlayed));
  line("ended by", s.endedBy);
  line("crash cause", s.crashCause.empty() ? "none" : s.crashCause);
  if (!s.hashes.empty()) {
    line("final hash", HashHex(s.hashes.back()));
  }
  return out;
}

std::string SummaryJson(const RunSummary& s) {
  nlohmann::json j = {
      {"started", s.started},     {"frames", s.frames},   {"seconds", s.seconds},
      {"fps", s.framesPerSecond}, {"seed", s.seed},       {"distance", s.distance},
      {"score", s.score},         {"coins", s.coins},     {"powerups", s.powerupsCollected},
      {"events", s.eventsPlayed}, {"endedBy", s.endedBy}, {"crashCause", s.crashCause},
  };
  if (!s.hashes.empty()) {
    j["finalHash"] = HashHex(s.hashes.back());
  }
  return j.dump();
}

}  // namespace headless
