#pragma once
// The game without a screen, repeatable: one random seed, a fixed wall clock, no
// network (every request fails at once, as it would offline) and a fixed frame time.
// Headless play, the golden hash test, the soak test and the frame benchmarks all stand
// on it, so they measure the same game the window shows.
//
//   HeadlessSession session({.framesPerSecond = 60, .seed = 7});
//   session.BootToIdleTrack();   // the loading scene, then "main" with its idle track
//   session.StartRun();          // as "Tap To Play" does
//   while (session.RunGoingOn()) session.Step();

#include <cstdint>

#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"

namespace headless {

struct SessionOptions {
  int framesPerSecond = 60;
  std::uint64_t seed = 1;
  // The wall clock the daily word and the rate prompt read; it moves on with the game.
  engine::DateTime clock = engine::DateTime(2026, 1, 5, 12, 0, 0);
};

class HeadlessSession {
 public:
  // Creates the engine (there must be none) and registers the game's scenes.
  explicit HeadlessSession(SessionOptions options);
  // Shuts the engine down and gives the process its own clock and network back.
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  // Loads the loading scene and steps until "main" has laid its idle track behind the
  // menus; false (after maxFrames) when it never does.
  bool BootToIdleTrack(int maxFrames = 600);
  // Loads "main" straight away, as the tests of the game scene do (no loading scene).
  bool LoadMainDirectly(int maxFrames = 600);
  // Starts a run the way the main menu's play button does.
  bool StartRun();

  // One frame of 1 / framesPerSecond seconds; the wall clock moves on by as much.
  void Step();
  // True while a run is being played or its end screens are still up.
  static bool RunGoingOn();
  // A headless player buys no revive: an open offer is turned down and the run ends, as
  // the offer's own "no" does. True when there was one.
  static bool TurnDownReviveOffer();
  static bool IdleTrackReady();

  float FrameSeconds() const { return frameSeconds_; }
  long long FramesStepped() const { return frames_; }
  engine::Engine& GetEngine() { return *engine_; }

 private:
  bool StepUntil(bool (*ready)(), int maxFrames);

  engine::Engine* engine_ = nullptr;
  float frameSeconds_;
  engine::TimeSpan frameSpan_;
  long long frames_ = 0;
};

}  // namespace headless
